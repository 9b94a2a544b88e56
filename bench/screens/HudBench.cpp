// The heads-up display: one refresh of everything it shows with the biggest tank on the bench full
// to every limit, and a whole frame (layout, the interface batch, the tank) with the HUD on screen
// at 1920x1080, with the delta labels falling.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/data/GameData.h"
#include "game/economy/Money.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/TankTemplates.h"
#include "game/screens/InGameUIController.h"

namespace {

// The huge tank on the bench with as many decorations and plants as it allows, and the HUD.
game::HudBuilder::Hud FullTankWithHud() {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.Reset();
    rt.AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderer>(1920, 1080));
    auto& data = game::GameData::Shared();
    game::TankTemplates::RegisterAll(data);
    game::ItemModels::RegisterAll(data);
    const auto* size = data.FindAquariumSO(4);
    auto* tank = rt.Instantiate(game::TankTemplates::TemplateName(*size), engine::Vector3(), engine::Quaternion::identity())
                     ->GetComponent<game::TankController>();
    auto place = [&](const char* id, int i) {
        auto* item = data.FindItemAs<game::PlaceableItem>(id);
        auto* holder = rt.Instantiate(game::ItemModels::TemplateNameFor(*item), tank->transform());
        holder->transform()->SetLocalPosition(engine::Vector3(-0.6f + (i % 12) * 0.11f, 0.12f, -0.24f + (i / 12 % 5) * 0.11f));
        auto* grab = holder->GetComponentInChildren<game::GrabItem>();
        grab->SetIsPlaced();
        tank->IsAquariumEmpty()->AddItemInAquarium(grab);
    };
    int n = 0;
    for (int i = 0; i < size->MaxDecorationsCount(); ++i) place(i % 2 ? "shell_flat" : "stone_small_round_gray", n++);
    for (int i = 0; i < size->MaxPlantsCount(); ++i) place("plant_vallisneria", n++);
    game::DesignerBenchEMpty::DesignerAquarium = tank->gameObject();
    game::DesignerBenchEMpty::DesignerAquariumScript = tank;
    game::HudBuilder::Hud hud = game::HudBuilder::Build();
    for (int i = 0; i < 120; ++i) rt.Tick(1.0f / 60.0f);
    return hud;
}

void BM_HudRefreshWithAFullTank(benchmark::State& state) {
    FullTankWithHud();
    for (auto _ : state) game::InGameUIController::RequestUIUpdate();
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_HudRefreshWithAFullTank)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTheHudOpen(benchmark::State& state) {
    game::HudBuilder::Hud hud = FullTankWithHud();
    int frame = 0;
    for (auto _ : state) {
        // A balance change every ten frames keeps the delta labels busy, as during play.
        if (++frame % 10 == 0) hud.money->AddMoney(frame % 20 ? 5 : -5, false);
        engine::Runtime::Get().Tick(1.0f / 60.0f);
    }
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_FrameWithTheHudOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
