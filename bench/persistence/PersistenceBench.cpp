// Saving and loading five full tanks, and the speed of the offline catch-up of a full tank
// (simulated seconds per second).
#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdlib>
#include <string>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/LoadingProgress.h"

namespace {

using engine::DateTime;
using engine::Runtime;

DateTime SaveMoment() { return DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42); }

void Quiet() {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    setenv("AQ_CONTENT_DIR", AQ_CONTENT_DIR, 0);
}

// A room with `tanks` full tanks (the largest size) in the roster, each bought at the bench and then
// set down two metres to the right of the one before, so no two tanks share their space.
persist_kit::Room FullRoom(int tanks) {
    Runtime::Get().Reset();
    engine::Clock::SetFixed(SaveMoment());
    engine::Time::SetTimeScale(0.0f);
    persist_kit::Room room = persist_kit::BuildRoom();
    room.saves->GetBaseAquariumList();
    for (int i = 0; i < tanks; ++i) {
        game::DesignerBenchEMpty::DesignerAquarium = nullptr;
        engine::GameObject* go = room.factory->BuyNewAquariumFromShop(4);
        go->transform()->SetPosition(go->transform()->position() + engine::Vector3(2.0f * static_cast<float>(i), 0, 0));
        Runtime::Get().Tick(0.0f);
        persist_kit::FillTank(*go->GetComponent<game::TankController>());
    }
    Runtime::Get().Tick(0.0f);
    return room;
}

std::string FiveTankDocument() {
    static const std::string document = [] {
        persist_kit::Room room = FullRoom(5);
        room.saves->_timeFromLastSave = 1.0f;
        room.saves->SaveGameValues();
        return engine::PlayerPrefs::GetString("TestDesignerSave");
    }();
    return document;
}

void BM_SaveFiveFullTanks(benchmark::State& state) {
    Quiet();
    persist_kit::Room room = FullRoom(5);
    size_t bytes = 0;
    for (auto _ : state) {
        room.saves->_timeFromLastSave = 1.0f;
        room.saves->SaveGameValues();
        bytes = engine::PlayerPrefs::GetString("TestDesignerSave").size();
    }
    state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveFiveFullTanks)->Unit(benchmark::kMillisecond);

// From the stored document to five restored tanks: parsing, creating the tanks, and the restoring
// frame (fish, soil, placed objects), with no time away to catch up.
void BM_LoadFiveFullTanks(benchmark::State& state) {
    Quiet();
    const std::string document = FiveTankDocument();
    std::chrono::steady_clock::duration loading{};
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::Get().Reset();
        engine::Clock::SetFixed(SaveMoment());
        engine::Time::SetTimeScale(0.0f);
        engine::PlayerPrefs::SetString("TestDesignerSave", document);
        persist_kit::Room room = persist_kit::BuildRoom();
        room.saves->GetBaseAquariumList();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        room.saves->LoadGameValues();
        Runtime::Get().Tick(0.0f);
        benchmark::DoNotOptimize(room.roster);
        loading += std::chrono::steady_clock::now() - start;
    }
    // The goal: five full tanks restored within 10 ms.
    const double ms = std::chrono::duration<double, std::milli>(loading).count() / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = 10.0;
    state.counters["x_goal"] = ms / 10.0;
}
BENCHMARK(BM_LoadFiveFullTanks)->Unit(benchmark::kMillisecond);

// One full tank, away for `range(0)` hours: the frames of its catch-up, timed until the loading
// screen ends. The rate counter is simulated seconds per second of CPU.
void BM_OfflineReplayFullTank(benchmark::State& state) {
    Quiet();
    static const std::string document = [] {
        persist_kit::Room room = FullRoom(1);
        room.saves->_timeFromLastSave = 1.0f;
        room.saves->SaveGameValues();
        return engine::PlayerPrefs::GetString("TestDesignerSave");
    }();
    const double awaySeconds = 3600.0 * static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::Get().Reset();
        engine::Clock::SetFixed(SaveMoment().AddSeconds(awaySeconds));
        engine::Time::SetTimeScale(0.0f);
        engine::PlayerPrefs::SetString("TestDesignerSave", document);
        persist_kit::Room room = persist_kit::BuildRoom();
        room.saves->GetBaseAquariumList();
        room.saves->LoadGameValues();
        state.ResumeTiming();

        while (game::LoadingProgress::EndCount() == 0) Runtime::Get().Tick(0.0f);
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(awaySeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OfflineReplayFullTank)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
