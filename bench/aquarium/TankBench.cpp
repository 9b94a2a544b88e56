// Frame cost of a furnished tank: the controller's temperature and thermometer pass and the settling
// rule of many resting placed objects (one ground ray per object every 0.5 s), with physics.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/data/GameData.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/TankTemplates.h"

namespace {

void BM_FurnishedTankFrame(benchmark::State& state) {
    // The runtime is one shared instance, so it is reset here and again at the end to keep this
    // tank out of other benchmarks.
    engine::Runtime::Get().Reset();
    auto& data = game::GameData::Shared();
    game::TankTemplates::RegisterAll(data);
    game::ItemModels::RegisterAll(data);
    const auto* size = data.FindAquariumSO(4);
    auto* tank = engine::Runtime::Get()
                     .Instantiate(game::TankTemplates::TemplateName(*size), engine::Vector3(), engine::Quaternion::identity())
                     ->GetComponent<game::TankController>();
    const int items = static_cast<int>(state.range(0));
    const char* ids[] = {"stone_small_round_gray", "shell_flat", "shell_white", "stone_medium_dark_gray"};
    for (int i = 0; i < items; ++i) {
        auto* item = data.FindItemAs<game::PlaceableItem>(ids[i % 4]);
        auto* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), tank->transform());
        // Twelve columns by five rows make a layer of 60 items. Item 75 gets column 3, row 1 and
        // layer 1, which puts it at (-0.27, 0.20, -0.13) in the tank's space.
        const int col = i % 12, row = (i / 12) % 5, layer = i / 60;
        holder->transform()->SetLocalPosition(engine::Vector3(-0.6f + col * 0.11f, 0.12f + 0.08f * layer, -0.24f + row * 0.11f));
        auto* grab = holder->GetComponentInChildren<game::GrabItem>();
        grab->SetIsPlaced();
        tank->IsAquariumEmpty()->AddItemInAquarium(grab);
    }
    // These ten simulated seconds run outside the timed loop, so the result is the cost of resting
    // objects and not of their fall.
    for (int i = 0; i < 600; ++i) engine::Runtime::Get().Tick(1.0f / 60.0f);  // everything comes to rest
    for (auto _ : state) engine::Runtime::Get().Tick(1.0f / 60.0f);
    // One item is one object for one frame, so the rates for 10, 60 and 120 objects can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * items);
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_FurnishedTankFrame)->Arg(10)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
