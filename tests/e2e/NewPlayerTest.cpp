// A new player, headless, with scripted fingers and keys: from the empty room the shop key opens the
// shop; the player buys the smallest tank, a filter and a heater, places a rock by dragging and
// turning it, places a plant, buys two fish and food. The save then holds the tank with everything
// where it was put, the balance is 200 less what was paid, and a restart shows the same tank.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolController.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/interaction/GUICategoryButton.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/GameplaySystems.h"
#include "game/aquarium/GrabItem.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/InAquariumPlacementController.h"
#include "game/interaction/ShopEconomy.h"
#include "game/session/PrefKeys.h"
#include "game/screens/Crossfade.h"
#include "game/screens/PauseGame.h"
#include "game/screens/SceneTransitionManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/e2e/E2eKit.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Both runs take their time from this fixed instant, the second one 60 seconds after it, so the
// time spent away is a known minute and not whatever the machine's clock says.
const engine::DateTime kStart = engine::DateTime::FromParts(2026, 5, 2, 9, 0, 0);

// Holds only a reference, so the game must outlive it. The tap helpers queue touches on the game's
// script and then run frames, since nothing is played until frames pass.
struct Player {
    e2e::Game& game;

    // True once the game scene is active, pausing is allowed and the crossfade is fully clear.
    // With no transition manager the cover counts as 1, so the answer is false instead of a read
    // through null.
    bool Playing() const {
        auto* t = game::SceneTransitionManager::Instance.get();
        const float covered = t ? t->crossfade->myCanvasGroup->alpha() : 1.0f;
        return engine::Runtime::Get().activeSceneName() == "GameScene" && game::PauseGame::canPauseGame && covered == 0.0f;
    }
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    static Vector2 Centre(engine::GameObject* go) {
        auto corners = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A tap with one finger on an interface element, then a few frames for what it does.
    void Tap(engine::GameObject* go, int frames = 4) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later steps still run.
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        const Vector2 at = Centre(go);
        // The touch is only queued here and Run plays it. Two frames are added for the tap itself,
        // so the default of 4 runs 6 frames and Buy's 8 runs 10.
        game.script->Next().TouchBegin(0, at).At(game.script->frame() + 1).TouchEnd(0, at);
        game.Run(frames + 2);
    }
    void TapNamed(const char* name, int frames = 4) { Tap(engine::GameObject::Find(name), frames); }
    // The first button of the category is tapped and the function returns with it, so FAIL is
    // reached only when no button matched.
    void TapTab(game::ItemCategory category) {
        for (auto* b : engine::FindObjectsOfType<game::GUICategoryButton>()) {
            if (b->itemsCategory == category) return Tap(b->gameObject());
        }
        FAIL() << "no tab";
    }
    // Finds a tile by its item's id, so the category that shows the item has to be open first.
    // Tiles without an item are passed over.
    void TapTile(const char* id) {
        for (auto* tile : engine::FindObjectsOfType<game::GUIItem>()) {
            if (tile->GetItem() && tile->GetItem()->id == id) return Tap(tile->gameObject());
        }
        FAIL() << "no tile " << id;
    }
    // Carries no item of its own: it relies on the tile tapped before it.
    void Buy() { TapNamed("BuyButton", 8); }
    game::InAquariumPlacementController* Placement() const {
        return game::GameplaySystems::Get()->InAquariumPlacementController();
    }
    // Uses the main camera as it stands at the call, so the point is good only while the view
    // holds still. Depth is dropped.
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

// Rounds to the nearest whole, where a plain cast would turn 24.99 into 24. The id must exist in
// the content, because the found item is read at once.
int Price(const char* id) { return static_cast<int>(std::lround(game::GameData::Shared().FindItem(id)->itemCost)); }

// 200 less what was paid; a balance under the cheapest tank's price is topped up by that price (so no
// one is ever stuck without a tank).
int BalanceAfter(int paid) {
    // With a tank price of 30, paying 190 leaves 10, which is topped up to 40, while paying 100
    // leaves 100 untouched. The loop needs a price above zero to end.
    int balance = 200 - paid;
    const int floor = Price("tank_nano");
    while (balance < floor) balance += floor;
    return balance;
}

// Gives the first match, or null when there is none. The tank's list keeps the item, so the
// pointer must not be used after that game has shut down.
game::GrabItem* Placed(game::TankController* tank, const char* id) {
    for (const auto& g : tank->IsAquariumEmpty()->_grabItemsList) {
        if (g && g->objectAssetItem && g->objectAssetItem->id == id) return g.get();
    }
    return nullptr;
}

// Two games run one after the other on the same data folder. Beyond that folder, only the rock's
// and plant's positions and the rock's turn pass from the first to the second, as plain values.
TEST(NewPlayer, BuildsAStockedTankFromAnEmptyRoomAndFindsItAgain) {
    const std::string dir = e2e::FreshDataDir("new-player");
    engine::Clock::SetFixed(kStart);
    Vector3 rockAt, plantAt;
    float rockTurn = 0.0f;
    {
        e2e::Game game(dir);
        Player p{game};
        ASSERT_TRUE(game.RunUntil([&] { return p.Playing(); }, 600));
        EXPECT_FALSE(game::DesignerBenchEMpty::DesignerAquarium) << "a new game starts with an empty room";
        EXPECT_EQ(game::ShopEconomy::Balance(), 200);

        // The key press too is only queued, so the shop can be open only after the frames that
        // follow.
        game.script->Next().KeyPress(engine::KeyCode::Tab);
        game.Run(3);
        ASSERT_TRUE(game::GuiInventory::isInventoryOpen);

        p.TapNamed("Main ShopCategoryTanks");
        p.TapTile("tank_nano");
        p.Buy();
        game.Run(30);
        ASSERT_TRUE(game::DesignerBenchEMpty::DesignerAquarium) << "the tank stands on the bench";
        game::TankController* tank = game::DesignerBenchEMpty::DesignerAquariumScript.get();

        p.TapNamed("Main ShopCategoryDevices");
        p.TapTile("filter_sponge");
        p.Buy();
        // The heater's tile is looked for under the temperature tab, so the tab has to change
        // before the tile is tapped.
        p.TapTab(game::ItemCategory::Temperature);
        p.TapTile("heater");
        p.Buy();
        EXPECT_TRUE(tank->IsAquariumEmpty()->CheckAnyFilterWorkInAquarium());
        EXPECT_TRUE(tank->IsAquariumEmpty()->CheckAnyHeaterWorkInAquarium());

        // The rock: into placement, dragged off the middle, turned once, confirmed.
        p.TapNamed("Main ShopCategoryDecorations");
        p.TapTile("stone_small_round_gray");
        p.Buy();
        ASSERT_TRUE(p.Placement()->IsPlacing());
        EXPECT_FALSE(game::GuiInventory::isInventoryOpen);
        game.Run(60);  // the placement view blends in
        engine::GameObject* rock = p.Placement()->SpawnedObject();
        const Vector3 target = tank->transform()->position() + Vector3(0.08f, 0, 0.04f);
        // Both ends become screen points through the camera at this moment, which is why the blend
        // has to be over first.
        game.script->Next().Drag(0, p.ScreenOf(rock->transform()->position()), p.ScreenOf(target), 10);
        game.Run(14);
        p.TapNamed("ArrowRight");
        // Position and turn are read while the rock is still the spawned object, before Confirm
        // ends the placement. The turn is kept for the restart, the position is read again later.
        rockAt = rock->transform()->position();
        rockTurn = rock->transform()->eulerAngles().y;
        // The bound is well short of the 0.08 aimed at: the rock only has to have followed the
        // finger.
        EXPECT_GT(rockAt.x, tank->transform()->position().x + 0.03f) << "the drag moved the rock";
        p.TapNamed("Confirm");
        EXPECT_TRUE(game::GuiInventory::isInventoryOpen) << "the shop is back for the next purchase";

        p.TapNamed("Main ShopCategoryPlants");
        p.TapTile("plant_vallisneria");
        p.Buy();
        ASSERT_TRUE(p.Placement()->IsPlacing());
        game.Run(40);
        plantAt = p.Placement()->SpawnedObject()->transform()->position();
        p.TapNamed("Confirm");

        p.TapNamed("Main ShopCategoryFish");
        p.TapTile("fish_guppy");
        p.Buy();
        // The guppy tile is still selected, so a second tap on the button buys a second fish.
        p.Buy();
        game.Run(120);
        EXPECT_EQ(tank->GetSchoolController()->FishCount(), 2);

        p.TapNamed("Main ShopCategoryFood");
        p.TapTile("food_carnivore");
        game.Run(70);  // the panel turns buyable once the fish count
        p.Buy();
        p.TapNamed("CloseButton");
        EXPECT_FALSE(game::GuiInventory::isInventoryOpen);
        game.Run(120);

        const int paid = Price("tank_nano") + Price("filter_sponge") + Price("heater") + Price("stone_small_round_gray") +
                         Price("plant_vallisneria") + 2 * Price("fish_guppy") + Price("food_carnivore");
        EXPECT_LE(paid, 200) << "a new player can afford a first stocked tank";
        EXPECT_EQ(game::ShopEconomy::Balance(), BalanceAfter(paid));
        ASSERT_TRUE(engine::PlayerPrefs::HasKey(game::PrefKeys::DesignerSave));
        // The rock settled under physics near where it was put; the plant stays exactly there.
        game::GrabItem* placedRock = Placed(tank, "stone_small_round_gray");
        ASSERT_NE(placedRock, nullptr);
        // Replaces the position noted before Confirm, because the restart is compared to within
        // 0.01 of where the rock came to rest.
        rockAt = placedRock->GetGrabItemHolder()->transform()->position();
        // The first game has to be over before the second starts, as a data folder serves one
        // running game at a time.
        game.app.Shutdown();
    }
    engine::Clock::SetFixed(kStart.AddSeconds(60));
    {
        e2e::Game game(dir);
        Player p{game};
        // Kept in a variable so that a failure can print the scene, the pause state and the cover.
        // A cover of -1 means there was no transition manager.
        const bool playing = game.RunUntil([&] { return p.Playing(); }, 900);
        auto* t = game::SceneTransitionManager::Instance.get();
        ASSERT_TRUE(playing) << engine::Runtime::Get().activeSceneName() << " pause " << game::PauseGame::canPauseGame
                             << " cover " << (t ? t->crossfade->myCanvasGroup->alpha() : -1.0f);
        // Fetched anew, since the earlier tank went with the first game.
        game::TankController* tank = game::DesignerBenchEMpty::DesignerAquariumScript.get();
        ASSERT_NE(tank, nullptr) << "the restart shows the tank";
        EXPECT_EQ(tank->GetAquariumPlaceableItem()->id, "tank_nano");
        EXPECT_EQ(tank->GetSchoolController()->FishCount(), 2);
        EXPECT_TRUE(tank->IsAquariumEmpty()->CheckAnyFilterWorkInAquarium());
        EXPECT_TRUE(tank->IsAquariumEmpty()->CheckAnyHeaterWorkInAquarium());
        game::GrabItem* rock = Placed(tank, "stone_small_round_gray");
        game::GrabItem* plant = Placed(tank, "plant_vallisneria");
        ASSERT_NE(rock, nullptr);
        ASSERT_NE(plant, nullptr);
        EXPECT_LT(Vector3::Distance(rock->GetGrabItemHolder()->transform()->position(), rockAt), 0.01f);
        EXPECT_LT(Vector3::Distance(plant->GetGrabItemHolder()->transform()->position(), plantAt), 0.01f);
        // Compares angles around the circle: 359.8 saved and 0.1 loaded differ by -359.7, which
        // the remainder turns into 0.3, within the 1 degree allowed.
        EXPECT_NEAR(std::fabs(std::remainder(rock->GetGrabItemHolder()->transform()->eulerAngles().y - rockTurn, 360.0f)), 0.0f, 1.0f)
            << "the turn is kept";
        const int paid = Price("tank_nano") + Price("filter_sponge") + Price("heater") + Price("stone_small_round_gray") +
                         Price("plant_vallisneria") + 2 * Price("fish_guppy") + Price("food_carnivore");
        // The same sum as before the restart, so loading neither charges for the items again nor
        // gives money back.
        EXPECT_EQ(game::ShopEconomy::Balance(), BalanceAfter(paid));
        game.app.Shutdown();
    }
}

}  // namespace
