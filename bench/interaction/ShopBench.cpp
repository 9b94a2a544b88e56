// The shop's costs, headless with the real content: opening the shop (window, the first category's
// tabs and grid), filling the grid of the largest category, and one frame of placement with a finger
// dragging a rock across a tank.
#include <benchmark/benchmark.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/FishTemplates.h"
#include "game/data/GameData.h"
#include "game/economy/NewItemsManager.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/data/Inventory.h"
#include "game/interaction/GUIItemsSpawner.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/IconUIManager.h"
#include "game/interaction/InAquariumPlacementController.h"
#include "game/interaction/MainIconsManager.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/ShopModels.h"
#include "game/scenes/ShopScreen.h"
#include "game/scenes/TankTemplates.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Each benchmark makes one of these before its timing loop, so setup and teardown stay out of the
// measured time. Both ends reset the one shared runtime, so two worlds must not be alive together,
// and the raw pointers are for use only while the world exists.
struct ShopWorld {
    game::GuiInventory* shop = nullptr;
    game::TankController* tank = nullptr;
    ShopWorld() {
        engine::Runtime::Get().Reset();
        auto& data = game::GameData::Shared();
        // Templates are registered before anything is built, because the tank below is
        // instantiated by its template name.
        game::TankTemplates::RegisterAll(data);
        game::ItemModels::RegisterAll(data);
        game::FishTemplates::RegisterAll(data);
        game::ShopModels::RegisterAll(data);
        engine::InputSystem::UseScript();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // The camera looks straight down, which is parallel to the usual up vector, so +z is
        // passed as up to give the rotation a defined roll.
        cam->transform()->SetPositionAndRotation({0, 2, 0}, engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
        cam->AddComponent<engine::Camera>();
        auto* bench = engine::GameObject::Create("Bench");
        auto* hud = engine::UiFactory::CreateCanvas("HUD", 100)->gameObject();
        game::ShopScreen::Build(hud, bench);
        {
            // The level manager fills the catalogue, as the game scene sets it up.
            engine::BuildScope build;
            auto* levels = engine::GameObject::Create("Levels")->AddComponent<game::PlayerLevelManager>();
            levels->LoadFrom(data.PlayerLevels());
            levels->newItemsManager = engine::FindObjectOfType<game::NewItemsManager>(true);
        }
        tank = engine::Runtime::Get().Instantiate(game::TankTemplates::TemplateName(*data.FindAquariumSO(0)), {}, engine::Quaternion::identity())
                   ->GetComponent<game::TankController>();
        // Both statics have to refer to the same tank, one as its object and one as its
        // controller.
        game::DesignerBenchEMpty::DesignerAquarium = tank->gameObject();
        game::DesignerBenchEMpty::DesignerAquariumScript = tank;
        shop = engine::FindObjectOfType<game::GuiInventory>(true);
        // A few frames run here so that first-frame work of the new objects is not charged to the
        // first iteration.
        for (int i = 0; i < 3; ++i) engine::Runtime::Get().Tick(Frame);
    }
    ~ShopWorld() { engine::Runtime::Get().Reset(); }
};

// Closing is part of the timed cycle, so that every iteration starts from a closed shop again.
void BM_OpenShop(benchmark::State& state) {
    ShopWorld w;
    auto* icons = w.shop->mainIconsManager.get();
    for (auto _ : state) {
        w.shop->UseInventory();
        icons->ClickNewButton(icons->iconUiManagersArray.front().get());
        engine::Runtime::Get().Tick(Frame);
        w.shop->CloseInventoryAndSetRestValues();
    }
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMicrosecond);

void BM_FillLargestCategoryGrid(benchmark::State& state) {
    ShopWorld w;
    std::map<game::ItemCategory, int> counts;
    for (game::Item* item : game::ShopScreen::Catalogue().Items()) ++counts[item->ItemCategory()];
    game::ItemCategory largest = game::ItemCategory::None;
    for (const auto& [c, n] : counts) {
        // Looking up None adds a zero entry if it is missing, which std::map allows during
        // iteration without invalidating the iterators. The strict comparison keeps the earlier
        // key on a tie: counts of 4, 9 and 9 select the second category. An empty catalogue leaves
        // None, with a count of 0.
        if (n > counts[largest]) largest = c;
    }
    // The window opens once, outside the loop, so only the refill and its frame are timed.
    w.shop->UseInventory();
    for (auto _ : state) {
        w.shop->guiItemsSpawner->RefreshItems(largest);
        engine::Runtime::Get().Tick(Frame);  // old tiles go, the grid lays the new ones out
    }
    state.counters["tiles"] = counts[largest];
}
BENCHMARK(BM_FillLargestCategoryGrid)->Unit(benchmark::kMicrosecond);

void BM_PlacementFrame(benchmark::State& state) {
    ShopWorld w;
    auto* placement = game::GameplaySystems::Get()->InAquariumPlacementController();
    placement->StartPlacement(8, game::GameData::Shared().FindItemAs<game::PlaceableItem>("stone_small_round_gray"), w.tank, 0, nullptr);
    engine::ScriptedInput& script = engine::InputSystem::UseScript();
    // One finger down, then moving back and forth across the tank every frame.
    script.Next().TouchBegin(0, {640, 360});
    // The touch-down gets a frame of its own, so the moves in the loop continue a finger that is
    // already down.
    engine::Runtime::Get().Tick(Frame);
    float x = 560;
    for (auto _ : state) {
        state.PauseTiming();
        // The finger advances 8 per frame from 560. At 720 the test still passes it on to 728, and
        // the next frame jumps back to 560, so the sweep repeats every 22 frames. Scripting the
        // touch happens while the timer is paused.
        x = x > 720 ? 560 : x + 8;
        script.Next().TouchMove(0, {x, 360});
        state.ResumeTiming();
        engine::Runtime::Get().Tick(Frame);
    }
}
BENCHMARK(BM_PlacementFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
