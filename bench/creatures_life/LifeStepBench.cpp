// The offline life step of a full Huge tank (36 fish, 24 plants), stepped second by second as the
// catch-up steps it, against its bound: the same arithmetic over plain arrays (food, satisfaction,
// countdowns of every creature, the tank's facts taken once a step). The fish are fed every
// simulated hour so they stay alive, in both. Counters: creature-steps per second of each, and
// x_bound, how many times slower the game's step is than the bound (the goal is at most 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"
#include "game/data/PlantScriptable.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/OfflineCatchUp.h"

namespace {

constexpr int kHugeTank = 4;
// Counted in steps of one simulated second. The loops test s % kFeedEvery == 0, so step 0 feeds
// too and every run starts with full fish.
constexpr long kFeedEvery = 3600;

// The tank, fish and plant pointers are borrowed from the running scene and must not be used after
// the runtime is reset.
struct HugeTank {
    persist_kit::Room room;
    game::TankController* tank = nullptr;
    std::vector<game::SchoolChild*> fish;
    std::vector<game::PlantManager*> plants;
};

// Builds the same tank for both benchmarks, with the clock fixed so that each starts at the same
// moment. The fish and plant lists are taken after FillTank; creatures added later would be
// missing from them.
HugeTank BuildHugeTank() {
    engine::Runtime::Get().Reset();
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 5, 4, 8, 30, 0));
    HugeTank h;
    h.room = persist_kit::BuildRoom(true);
    h.room.saves->GetBaseAquariumList();
    engine::GameObject* go = h.room.factory->BuyNewAquariumFromShop(kHugeTank);
    engine::Runtime::Get().Tick(0.0f);
    h.tank = go->GetComponent<game::TankController>();
    persist_kit::FillTank(*h.tank, 24);
    h.tank->SetCurrentTemperature(24.0f);
    h.fish = h.tank->GetSchoolController()->Fish();
    h.plants = h.tank->IsAquariumEmpty()->GetPlants();
    return h;
}

void Feed(const std::vector<game::SchoolChild*>& fish) {
    for (game::SchoolChild* f : fish) f->SetHungerLvl(f->MaxFishHungerLvl());
}

// ---- the bound: the same rules over plain arrays ----

struct Row {
    float maxHunger, nextTotal;
};

// Parallel arrays: index i means the same fish in every fish array and the same plant in every
// array starting with p, so they must grow together. A timeToDie equal to the largest float means
// that no countdown runs.
struct Bound {
    // Per species (a few), per fish and per plant.
    struct Species {
        int minDec, maxDec, minPlants, maxPlants, minFish, maxFish, minT, maxT, secondsToDie;
        float rate;
    };
    std::vector<Species> fishSpecies;
    std::vector<int> fishSpeciesOf, fishCount;
    std::vector<float> hunger, maxHunger, total, next, perMinute, timeToDie, nextTotal;
    std::vector<int> reason;
    std::vector<int> plantMin, plantMax;
    std::vector<float> pTotal, pNext, pPerMinute, pNextTotal;
    std::vector<double> pClock;
    float water = 24.0f, target = 24.0f;
    int decorations = 0, plantsCount = 0;
    bool filter = true;

    static bool In(int v, int lo, int hi) { return lo <= v && v <= hi; }

    // Spends t seconds on the countdown in next and adds one second's gain each time it runs out.
    // With next = 1 and t = 2.5 it ticks twice and leaves next at 0.5. When bad is set the ticks
    // are still used up but add nothing.
    static void Tick(float& total, float& next, float perMinute, float cap, float t, bool bad) {
        float r = t;
        while (r >= next) {
            r -= next;
            next = 1.0f;
            if (!bad) total = std::clamp(total + perMinute / 60.0f, 0.0f, cap);
        }
        next -= r;
    }

    void Step(float t) {
        // Water moves one degree per second and stops at the target: from 24.3 towards 24 a
        // one-second step gives 24, not 23.3. Both start at 24 here, so neither branch runs in
        // these benchmarks.
        if (target < water) water = std::max(water - t, std::max(target, 14.0f));
        if (target > water) water = std::clamp(water + t, 14.0f, target);
        // Species ranges are compared in whole degrees, so 24.9 counts as 24.
        const float degrees = std::trunc(water);
        const int whole = static_cast<int>(degrees);
        for (size_t i = 0; i < hunger.size(); ++i) {
            const Species& s = fishSpecies[static_cast<size_t>(fishSpeciesOf[i])];
            // Read before hunger changes below, so a fish whose countdown starts in this step
            // still gets this step's satisfaction.
            const bool dying = timeToDie[i] != 3.4028235e38f;
            // The hunger share is rounded up to quarters: 30 of 100 gives ceil(1.2) = 2 quarters,
            // or 0.5. Only an empty fish scores 0.
            const float q = std::clamp(std::ceil(hunger[i] / maxHunger[i] * 4.0f) * 0.25f, 0.0f, 1.0f);
            const bool tempOk = In(whole, s.minT, s.maxT);
            // Five conditions worth at most 1 each, so a fish gains at most 5 a minute, about
            // 0.083 per tick.
            perMinute[i] = static_cast<float>(In(decorations, s.minDec, s.maxDec)) + q +
                           static_cast<float>(In(plantsCount, s.minPlants, s.maxPlants)) + static_cast<float>(tempOk) +
                           static_cast<float>(In(fishCount[static_cast<size_t>(fishSpeciesOf[i])], s.minFish, s.maxFish));
            Tick(total[i], next[i], perMinute[i], nextTotal[i], t, dying);
            // The rate is the share of a full stomach lost per hour: at 0.5, a fish with a maximum
            // of 100 loses 50 over 3600 one-second steps.
            hunger[i] = std::clamp(hunger[i] - t * maxHunger[i] * s.rate / 3600.0f, 0.0f, maxHunger[i]);
            const bool fatal = hunger[i] <= 0.0f || !filter || !tempOk;
            // The countdown is set only on entering the fatal state, since setting it on each step
            // would keep it from ever running out. It is cleared once no fatal cause is left.
            if (!dying && fatal) {
                timeToDie[i] = static_cast<float>(s.secondsToDie);
                // Hunger takes precedence when several causes hold; 2 stands for both a missing
                // filter and a wrong temperature.
                reason[i] = hunger[i] <= 0.0f ? 1 : 2;
            } else if (dying && !fatal) {
                timeToDie[i] = 3.4028235e38f;
            }
            // Also runs in the step that started the countdown, so 10 seconds become 9 at once
            // with t = 1. A fish that runs out stays in the arrays, which keeps the work per step
            // the same.
            if (timeToDie[i] != 3.4028235e38f) {
                timeToDie[i] -= t;
                if (timeToDie[i] <= 0.0f) reason[i] = 3;
            }
        }
        for (size_t i = 0; i < pTotal.size(); ++i) {
            pClock[i] += t;
            const bool ok = In(whole, plantMin[i], plantMax[i]);
            // Temperature is the one condition for a plant: in range it gains 1 a minute, out of
            // range nothing.
            pPerMinute[i] = static_cast<float>(ok);
            Tick(pTotal[i], pNext[i], pPerMinute[i], pNextTotal[i], t, !ok);
        }
    }

    void Feed() {
        for (size_t i = 0; i < hunger.size(); ++i) hunger[i] = maxHunger[i];
    }
};

// Copies the tank's facts once, so later changes in the scene do not reach the bound. One species
// row is pushed per fish, which makes fishSpeciesOf[i] equal to i.
Bound BoundOf(const HugeTank& h) {
    Bound b;
    b.decorations = h.tank->IsAquariumEmpty()->GetTotalDecorationCount();
    b.plantsCount = h.tank->IsAquariumEmpty()->GetItemsCount(game::ItemCategory::FreshPlants);
    for (const game::SchoolChild* f : h.fish) {
        const game::FishScriptable& s = *f->fishSetup;
        b.fishSpecies.push_back({s.minDecorations, s.maxDecorations, s.minPlants, s.maxPlants, s.minFishAmount,
                                 s.maxFishAmount, s.minTemperature, s.maxTemperature, s.secondsToDie,
                                 s.hungerPerHoursDecrease});
        b.fishSpeciesOf.push_back(static_cast<int>(b.fishSpecies.size() - 1));
        b.fishCount.push_back(h.tank->GetNumberOfFishInAquarium(f->FishID()));
        b.hunger.push_back(f->FishHungerLvl);
        b.maxHunger.push_back(f->MaxFishHungerLvl());
        b.total.push_back(0.0f);
        b.next.push_back(1.0f);
        b.perMinute.push_back(0.0f);
        b.timeToDie.push_back(3.4028235e38f);
        // The next level's total serves as the cap in Tick, so the bound never levels a fish up.
        b.nextTotal.push_back(f->SatisfactionModule().GetNextLevelTotalSatisfactionRequirement());
        b.reason.push_back(0);
    }
    for (const game::PlantManager* p : h.plants) {
        b.plantMin.push_back(p->plantScriptable->minTemperature);
        b.plantMax.push_back(p->plantScriptable->maxTemperature);
        b.pTotal.push_back(0.0f);
        b.pNext.push_back(1.0f);
        b.pPerMinute.push_back(0.0f);
        b.pNextTotal.push_back(p->SatisfactionModule().GetNextLevelTotalSatisfactionRequirement());
        b.pClock.push_back(0.0);
    }
    return b;
}

// Creature-steps per second of the bound, measured over about a tenth of a second.
double BoundRate(Bound b) {
    // The bound arrives by value, so these steps leave the caller's copy as it was. 200,000 steps
    // feed the fish 56 times, at steps 0 to 198,000.
    const long steps = 200'000;
    const auto start = std::chrono::steady_clock::now();
    for (long s = 0; s < steps; ++s) {
        if (s % kFeedEvery == 0) b.Feed();
        b.Step(1.0f);
    }
    // Without a use of the totals the compiler could drop the steps whose results nobody reads.
    benchmark::DoNotOptimize(b.total.data());
    benchmark::DoNotOptimize(b.pTotal.data());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // With 60 creatures the steps make 12 million creature-steps; done in 0.1 s, that is a rate of
    // 120 million.
    return static_cast<double>(steps) * static_cast<double>(b.hunger.size() + b.pTotal.size()) / seconds;
}

void BM_LifeStepBound(benchmark::State& state) {
    HugeTank h = BuildHugeTank();
    Bound b = BoundOf(h);
    long s = 0;
    for (auto _ : state) {
        if (s++ % kFeedEvery == 0) b.Feed();
        b.Step(1.0f);
        benchmark::DoNotOptimize(b.total.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.hunger.size() + b.pTotal.size()));
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_LifeStepBound);

void BM_OfflineLifeStepHugeTank(benchmark::State& state) {
    HugeTank h = BuildHugeTank();
    // Measured on the same tank before the clock below starts, so its time does not count against
    // the game's step.
    const double bound = BoundRate(BoundOf(h));
    const int64_t creatures = static_cast<int64_t>(h.fish.size() + h.plants.size());
    game::OfflineCatchUp catchUp(*h.tank, 1e12);
    long s = 0;
    // A separate clock, because x_bound needs the elapsed time inside this function. Feeding falls
    // within it, as it does in BoundRate.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (s++ % kFeedEvery == 0) Feed(h.fish);
        catchUp.Run(1);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 1000 iterations over 60 creatures are 60,000 creature-steps; in 1 ms that is 60
    // million a second, and a bound of 120 million gives an x_bound of 2.
    const double creatureSteps = static_cast<double>(state.iterations()) * static_cast<double>(creatures);
    state.SetItemsProcessed(state.iterations() * creatures);
    state.counters["creatures"] = static_cast<double>(creatures);
    state.counters["bound_per_s"] = bound;
    // How many times slower than the bound.
    state.counters["x_bound"] = bound / (creatureSteps / wall);
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_OfflineLifeStepHugeTank);

}  // namespace
