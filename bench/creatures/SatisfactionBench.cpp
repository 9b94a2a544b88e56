// Cost of the satisfaction step, which runs for every fish and plant on every frame and for every
// second of offline catch-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/creatures/SatisfactionModule.h"

namespace {

using game::SatisfactionModule;
using C = SatisfactionModule::SatisfactionCondition;

std::vector<game::LevelUpData> Table() {
    std::vector<game::LevelUpData> rows(3);
    int steps[] = {0, 150, 600};
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<size_t>(i)].level = i + 1;
        rows[static_cast<size_t>(i)].requiredSatisfaction = steps[i];
    }
    game::LevelTable::RecalculateTotals(rows);
    return rows;
}

SatisfactionModule Fish(const std::vector<game::LevelUpData>& table) {
    SatisfactionModule m({C::Decorations, C::Hunger, C::Plants, C::Temperature, C::FishCount});
    m.Initialize({game::LevelTable::MaxSatisfaction(table), game::LevelTable::MaxLevel(table), &table});
    return m;
}

// One frame of one fish at 60 frames per second: mostly no tick.
void BM_RecalculateSatisfaction_Frame(benchmark::State& state) {
    auto table = Table();
    SatisfactionModule m = Fish(table);
    SatisfactionModule::SatisfactionSources sources(30, 20, 3, 1, 6, 4, 2, 10, 5, 3, 12, 24, 22, 28);
    for (auto _ : state) {
        m.RecalculateSatisfaction(1.0f / 60.0f, sources, false);
        benchmark::DoNotOptimize(m.GetTotalSatisfaction());
    }
}
BENCHMARK(BM_RecalculateSatisfaction_Frame);

// One offline second of one fish: exactly one tick per call. The total is reset now and then so
// the fish never sits at its cap.
void BM_RecalculateSatisfaction_OfflineSecond(benchmark::State& state) {
    auto table = Table();
    SatisfactionModule m = Fish(table);
    SatisfactionModule::SatisfactionSources sources(30, 20, 3, 1, 6, 4, 2, 10, 5, 3, 12, 24, 22, 28);
    int n = 0;
    for (auto _ : state) {
        m.RecalculateSatisfaction(1.0f, sources, false);
        benchmark::DoNotOptimize(m.GetTotalSatisfaction());
        if (++n == 1000) {
            state.PauseTiming();
            m.FromJson(R"({"CurrentLevel":1,"TotalSatisfaction":0.0,"NextSatisfactionIncreaseTime":1.0})");
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RecalculateSatisfaction_OfflineSecond);

// A full tank's worth of fish stepped once (a frame of a busy tank).
void BM_RecalculateSatisfaction_Tank(benchmark::State& state) {
    auto table = Table();
    std::vector<SatisfactionModule> fish;
    for (int64_t i = 0; i < state.range(0); ++i) fish.push_back(Fish(table));
    SatisfactionModule::SatisfactionSources sources(30, 20, 3, 1, 6, 4, 2, 10, 5, 3, 12, 24, 22, 28);
    for (auto _ : state) {
        for (SatisfactionModule& m : fish) m.RecalculateSatisfaction(1.0f / 60.0f, sources, false);
        benchmark::DoNotOptimize(fish.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalculateSatisfaction_Tank)->Arg(36)->Arg(250);

}  // namespace
