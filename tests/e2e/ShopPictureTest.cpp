// The shop in a real GL window (SDL's offscreen driver), as a new player meets it: the shop window,
// the item panel with a tank and with a fish, and a rock being placed in the bought tank. Pictures
// land in the build folder; the checks are about what a player must be able to see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PrefStore.h"
#include "engine/render/Texture2D.h"
#include "game/interaction/ItemIcons.h"
#include "game/scenes/ItemIconBaker.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/data/Item.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/InAquariumPlacementController.h"
#include "game/interaction/ItemPanel.h"
#include "game/screens/Crossfade.h"
#include "game/screens/PauseGame.h"
#include "game/screens/SceneTransitionManager.h"
#include "tests/e2e/E2eKit.h"

namespace {

void Press(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<engine::Button>()->Press();
}

void Tile(const char* id) {
    for (auto* tile : engine::FindObjectsOfType<game::GUIItem>()) {
        if (tile->GetItem() && tile->GetItem()->id == id) {
            tile->_button->Press();
            return;
        }
    }
    FAIL() << "no tile " << id;
}

void Shot(app::GameApp& game, const char* name, int frames = 30) {
    for (int i = 0; i < frames; ++i) game.Frame(e2e::Frame);
    EXPECT_TRUE(engine::Screenshot::Capture(std::string(AQ_PICTURE_DIR) + "/" + name));
}

TEST(ShopPicture, ShopItemPanelsAndPlacement) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string dir = e2e::FreshDataDir("shop-window");
    // A player who accepted the consent screen on an earlier start, with no tank yet.
    engine::PrefStore::OpenInDataDir(dir)->SetInt("WasConsentAccepted", 1);
    app::AppOptions options;
    options.dataDir = dir;
    options.fixedDt = e2e::Frame;
    app::GameApp game;
    ASSERT_TRUE(game.Start(options));
    engine::InputSystem::UseScript();
    auto covered = [] {
        auto* t = game::SceneTransitionManager::Instance.get();
        return t ? t->crossfade->myCanvasGroup->alpha() : 1.0f;
    };
    auto playing = [&] {
        return engine::Runtime::Get().activeSceneName() == "GameScene" && game::PauseGame::canPauseGame && covered() == 0.0f;
    };
    for (int i = 0; i < 600 && !playing(); ++i) game.Frame(e2e::Frame);
    ASSERT_TRUE(playing());

    // Every item's icon was baked from its model: some of its cell is drawn, and the atlas is kept.
    ASSERT_TRUE(game::ItemIcons::HasAtlas());
    for (const std::string& id : game::ItemIconBaker::IconItems()) {
        const engine::SpritePtr icon = game::ItemIcons::Atlas().at(id);
        auto* atlas = dynamic_cast<engine::Texture2D*>(icon->texture.get());
        ASSERT_NE(atlas, nullptr);
        int drawn = 0;
        for (int y = 0; y < static_cast<int>(icon->rect.height); ++y)
            for (int x = 0; x < static_cast<int>(icon->rect.width); ++x)
                drawn += atlas->GetPixel32(static_cast<int>(icon->rect.x) + x, static_cast<int>(icon->rect.y) + y).a > 0;
        EXPECT_GT(drawn, 200) << id << " has a picture";
        EXPECT_LT(drawn, game::ItemIconBaker::Cell * game::ItemIconBaker::Cell) << id << " stands on a clear background";
    }
    EXPECT_TRUE(std::filesystem::exists(game::ItemIconBaker::CachePath(game::ItemIconBaker::ContentFingerprint())));

    Press("ShopButton");
    Press("Main ShopCategoryTanks");
    Tile("tank_nano");
    Shot(game, "shop-tank.png");
    ASSERT_TRUE(game::ItemPanel::isPanelOpen);

    Press("BuyButton");
    for (int i = 0; i < 90; ++i) game.Frame(e2e::Frame);
    ASSERT_TRUE(game::DesignerBenchEMpty::DesignerAquarium) << "the tank stands on the bench";

    Press("Main ShopCategoryFish");
    Tile("fish_guppy");
    Shot(game, "shop-fish.png");

    Press("Main ShopCategoryDecorations");
    Shot(game, "shop.png", 5);
    Tile("stone_small_round_gray");
    Press("BuyButton");
    auto* placement = game::GameplaySystems::Get()->InAquariumPlacementController();
    ASSERT_TRUE(placement->IsPlacing());
    placement->RotateObject(30);
    Shot(game, "placement.png", 60);
    game.Shutdown();
}

}  // namespace
