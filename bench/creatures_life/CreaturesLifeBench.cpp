// The cost of living creatures: one frame of a furnished tank with 10 and with 250 fish swimming
// (probe rays, physics step and life steps included), and one offline life step of a fish and of a
// plant, as the catch-up after loading runs them.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/FishSwimSettings.h"
#include "game/creatures/FishTemplates.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumSO.h"
#include "game/data/GameData.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/TankTemplates.h"

namespace {

using engine::Vector3;
constexpr float Frame = 1.0f / 60.0f;

void Place(game::TankController* tank, const char* itemId, const Vector3& at) {
    auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>(itemId);
    if (!item) return;
    engine::GameObject* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), tank->transform());
    holder->transform()->SetLocalPosition(at);
    auto* grab = holder->GetComponentInChildren<game::GrabItem>();
    grab->SetIsPlaced();
    tank->IsAquariumEmpty()->AddItemInAquarium(grab);
}

// The big tank with rocks, a root, a filter and a heater, stocked with `fishCount` fish of three
// species, settled for two seconds.
game::TankController* StockedTank(int fishCount) {
    engine::Runtime::Get().Reset();
    engine::Random::InitState(7);
    auto& data = game::GameData::Shared();
    game::TankTemplates::RegisterAll(data);
    game::ItemModels::RegisterAll(data);
    game::FishTemplates::RegisterAll(data);
    const game::AquariumSO* size = data.FindAquariumSO(3);
    engine::GameObject* go = engine::Runtime::Get().Instantiate(game::TankTemplates::TemplateName(*size), Vector3(),
                                                                engine::Quaternion::identity());
    auto* tank = go->GetComponent<game::TankController>();
    tank->SetCurrentTemperature(23.0f);
    const float w = size->innerWidth, d = size->innerDepth;
    Place(tank, "stone_big_red", Vector3(-0.25f * w, 0.05f, 0.14f * d));
    Place(tank, "wood_tree_root", Vector3(0.22f * w, 0.05f, 0.06f * d));
    Place(tank, "stone_medium_conical", Vector3(0.06f * w, 0.05f, -0.23f * d));
    Place(tank, "filter_sponge", tank->transform()->Find("FilterHolder")->localPosition());
    Place(tank, "heater", tank->transform()->Find("HeaterHolder")->localPosition());
    game::SchoolController* school = tank->GetSchoolController();
    if (!tank->GetTopOfWater()->Find("FishCeiling")) {
        game::FishSwimSettings::Apply(*school, w, d, school->_spawnSphereDimensions.y);
        game::FishSwimSettings::AddSurfaceCeiling(tank->GetTopOfWater(), w, d);
    }
    engine::Runtime::Get().Tick(Frame);
    const int species[3] = {0, 1, 2};  // goldfish, guppy, neon tetra
    for (int i = 0; i < fishCount; ++i) {
        school->addFishID = species[i % 3];
        school->_childAmount = school->FishCount() + 1;
        school->IncreaseFishAmount();
    }
    for (game::SchoolChild* f : school->Fish()) f->SetHungerLvl(f->MaxFishHungerLvl());
    for (int i = 0; i < 120; ++i) engine::Runtime::Get().Tick(Frame);
    return tank;
}

// Arguments: fish count, frames a fish that saw nothing waits before probing again (the spawner's
// numberOfFramesToAvoidFromRaycast; 0 probes every frame).
void BM_TankFrame(benchmark::State& state) {
    const int fishCount = static_cast<int>(state.range(0));
    game::TankController* tank = StockedTank(fishCount);
    tank->GetSchoolController()->numberOfFramesToAvoidFromRaycast = static_cast<int>(state.range(1));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine::Runtime::Get().Tick(Frame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["fish"] = fishCount;
    if (fishCount == 250 && state.range(1) == 0) {
        // The goal for a full school probing every frame: 4 ms a frame.
        state.counters["goal_ms"] = 4.0;
        state.counters["x_goal"] = ms / 4.0;
    }
    engine::Runtime::Get().Reset();
}
// 24 is the most fish the biggest tank takes; 250 is the spawner's default target.
BENCHMARK(BM_TankFrame)->Args({10, 0})->Args({24, 0})->Args({250, 0})->Args({250, 2})->Unit(benchmark::kMicrosecond);

// One offline second of one fish (the catch-up runs one per fish per simulated second).
void BM_OfflineFishStep(benchmark::State& state) {
    game::TankController* tank = StockedTank(10);
    std::vector<game::SchoolChild*> fish = tank->GetSchoolController()->Fish();
    size_t i = 0;
    for (auto _ : state) {
        fish[i]->UpdateFishCondition(1.0f, true);
        i = (i + 1) % fish.size();
    }
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_OfflineFishStep);

// The same for a fish whose countdown runs (the death switch is read every step then).
void BM_OfflineDyingFishStep(benchmark::State& state) {
    game::TankController* tank = StockedTank(10);
    std::vector<game::SchoolChild*> fish = tank->GetSchoolController()->Fish();
    for (game::SchoolChild* f : fish) f->SetHungerLvl(0.0f);
    size_t i = 0;
    for (auto _ : state) {
        fish[i]->UpdateFishCondition(1.0f, true);
        fish[i]->GetCatchFish().TimeToDie = 1e6f;  // keep it dying, never dead
        i = (i + 1) % fish.size();
    }
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_OfflineDyingFishStep);

// One offline second of one plant.
void BM_OfflinePlantStep(benchmark::State& state) {
    game::TankController* tank = StockedTank(0);
    const game::PlantScriptable* species = game::GameData::Shared().AllPlants().allPlantScriptables.front();
    game::PlantManager* plant = nullptr;
    {
        engine::BuildScope build;
        engine::GameObject* go = engine::GameObject::Create("Plant", tank->transform());
        go->AddComponent<engine::MeshRenderer>(engine::Material::Create("Lit", "Leaf"));
        go->AddComponent<game::GrabItem>()->waterType.assign(1, 'F');  // not = "F": GCC 12 warns falsely (-Wrestrict)
        plant = go->AddComponent<game::PlantManager>();
        plant->plantScriptable = species;
    }
    plant->EnablePlantGrow();
    plant->OfflineSimulationTime = engine::DateTime::FromParts(2026, 1, 1);
    for (auto _ : state) plant->PerformSimulation(1.0f, true);
    benchmark::DoNotOptimize(plant->SatisfactionModule().GetTotalSatisfaction());
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_OfflinePlantStep);

}  // namespace
