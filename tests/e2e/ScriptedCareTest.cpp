// Caring for the tank by hand through the program itself, from an input script: the sponge bought
// in the shop and chosen in the tool bar cleans a pane that the developer speed factor let get dirty
// (the pane reports clean and the camera is back where it was), the scraper peels a bought background
// (the money grows by its value), and a picture the player drops into the backgrounds folder is on
// the back wall after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/PrefStore.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/GlassCleaningAssets.h"
#include "game/aquarium/PlayerImageLoader.h"
#include "game/aquarium/TankController.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/interaction/ShopEconomy.h"
#include "game/interaction/TakeOffBackground.h"
#include "game/localization/LocalizedTexts.h"
#include "game/screens/PauseGame.h"
#include "game/session/ToolAction.h"
#include "tests/e2e/E2eKit.h"
#include "tests/e2e/WatchedPlay.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

std::string Name(const char* id) { return game::LocalizedTexts::Get(game::GameData::Shared().FindItem(id)->Name()); }
int Price(const char* id) { return static_cast<int>(std::lround(game::GameData::Shared().FindItem(id)->itemCost)); }

// What the running game showed, looked at after every frame of the scripted run.
struct Seen {
    bool paneWasDirty = false;
    int cleaningsEnded = 0;
    bool cleanedPaneIsClean = false;
    bool spongeChosen = false;
    Vector3 cameraBeforeCleaning;
    Vector3 cameraAtEnd;
    int balanceBeforePeel = -1;
    int balanceAtEnd = -1;
    int panelsBeforePeel = -1;
    int panelsAtEnd = -1;
};

int Panels() { return static_cast<int>(engine::FindObjectsOfType<game::TakeOffBackground>().size()); }

class Watch : public engine::System {
public:
    explicit Watch(Seen& seen) : seen_(seen) {
        listener_ = game::GlassCleaningAssets::Shared().onGlassCleaningEnded.Add([this] { ++seen_.cleaningsEnded; });
    }
    ~Watch() override { game::GlassCleaningAssets::Shared().onGlassCleaningEnded.Remove(listener_); }
    void EndFrame() override {
        game::TankController* tank = game::DesignerBenchEMpty::DesignerAquariumScript.get();
        engine::Camera* camera = engine::Camera::main();
        if (!tank || !camera) return;
        for (const auto& pane : tank->GetParts().glassList) {
            if (pane && !pane->IsDirtUnderCleanShare()) seen_.paneWasDirty = true;
            if (pane && seen_.cleaningsEnded > 0 && pane->CheckIsGlassClean()) seen_.cleanedPaneIsClean = true;
        }
        const game::ToolAction action = game::CurrentToolAction::current;
        if (!seen_.spongeChosen && action == game::ToolAction::CleanGlass) {
            seen_.spongeChosen = true;
            seen_.cameraBeforeCleaning = camera->transform()->position();
        }
        if (seen_.balanceBeforePeel < 0 && action == game::ToolAction::TakeOffBackground) {
            seen_.balanceBeforePeel = game::ShopEconomy::Balance();
            seen_.panelsBeforePeel = Panels();
        }
        seen_.cameraAtEnd = camera->transform()->position();
        seen_.balanceAtEnd = game::ShopEconomy::Balance();
        seen_.panelsAtEnd = Panels();
    }

private:
    Seen& seen_;
    int listener_ = 0;
};

TEST(ScriptedCare, SpongeScraperAndThePlayersOwnPictureFromAnInputScript) {
    const std::string dir = e2e::FreshDataDir("scripted-care");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir, "--consent-accepted"}), 0);
    {
        // Money for the tools and a level that has the ocean background in the shop.
        auto store = engine::PrefStore::OpenInDataDir(dir);
        store->SetInt("Money", 1000);
        store->SetInt("PlayerLevel", 2);
    }
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 6, 1, 10, 0, 0));

    const std::string rail = "tap-widget Shop/Window/Frame/CategoryRail/Main ";
    const std::string buy = "wait 5\ntap-widget Shop/Window/Frame/ItemPanel/BuyButton\nwait 10\n";
    const std::string tool = "tap-widget HUD/Tools/ToolBar/Plate/";
    const std::string speed = "tap-widget DeveloperPanel/Panel/TimeScaleSpeed\nwait 2\n";
    // The tools tab's tiles by their place in the grid (sponge, scraper, camera, soil bag in the first
    // row; all the tiles bear the same name, which tap-widget and tap-text cannot tell apart).
    std::string script = "wait 300\ntap-widget HUD/ShopButton\nwait 10\n" + rail + "ShopCategoryTools\nwait 5\n" +
                         "tap 236 283\n" + buy + "tap 403 283\n" + buy +
                         rail + "ShopCategoryBackgrounds\nwait 5\ntap-text " + Name("background_ocean") + "\n" + buy +
                         "tap-widget Shop/Window/Frame/CloseButton\nwait 60\n"
                         // Ten times the speed until the glass has gathered a film, then back to one.
                         "key F2\nwait 2\n" + speed + speed + speed + "key F2\nwait 13000\n"
                         "key F2\nwait 2\n" + speed + "key F2\nwait 10\n" +
                         tool + "ToolSponge\nwait 10\n"
                         "tap 640 420\nwait 120\n";
    // Scrub the pane row by row, over and over.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 80; y <= 640; y += 40)
            script += "drag 90 " + std::to_string(y) + " 1190 " + std::to_string(y) + " 24\n";
    script += "wait 150\n" + tool + "ToolSponge\nwait 5\n" + tool + "ToolScraper\nwait 5\ntap 640 330\nwait 60\nquit\n";

    Seen seen;
    ASSERT_EQ(e2e::PlayWatched(dir, script, [](app::AppOptions& o) { o.developer = true; },
                               [&] { engine::Runtime::Get().AddSystem<Watch>(seen); }),
              0);
    EXPECT_TRUE(seen.paneWasDirty) << "the glass gathered a film at ten times the speed";
    EXPECT_GE(seen.cleaningsEnded, 1);
    EXPECT_TRUE(seen.cleanedPaneIsClean) << "the scrubbed pane reports clean";
    ASSERT_TRUE(seen.spongeChosen);
    EXPECT_LT(Vector3::Distance(seen.cameraAtEnd, seen.cameraBeforeCleaning), 1e-3f) << "the camera is back where it was";
    ASSERT_GE(seen.balanceBeforePeel, 0) << "the scraper was chosen";
    EXPECT_EQ(seen.balanceAtEnd - seen.balanceBeforePeel, Price("background_ocean")) << "the peeled background pays its value";
    EXPECT_EQ(seen.panelsAtEnd, seen.panelsBeforePeel - 1);

    // The player drops a picture of their own into the backgrounds folder; after a restart it is on
    // the bench tank's back wall.
    const fs::path folder = fs::path(dir) / "StreamingAssets" / "Backgrounds";
    fs::create_directories(folder);
    std::vector<engine::Color32> pixels(64 * 48);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = engine::Color32(static_cast<uint8_t>(i % 64 * 4), static_cast<uint8_t>(i / 64 * 5), 180);
    ASSERT_TRUE(engine::ImageCodec::WritePng((folder / "holiday.png").string(), 64, 48, pixels));
    engine::Runtime::Get().Reset();
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 6, 1, 10, 30, 0));
    e2e::Game game(dir);
    ASSERT_TRUE(game.RunUntil([] { return game::DesignerBenchEMpty::DesignerAquariumScript && game::PauseGame::canPauseGame; }, 900));
    game.Run(30);
    game::TankController* tank = game::DesignerBenchEMpty::DesignerAquariumScript.get();
    game::PlayerImageLoader* wall = tank->GetComponentInChildren<game::PlayerImageLoader>(true);
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->ShownTexture()) << "the picture is on the wall";
    EXPECT_EQ(wall->ShownTexture()->width(), 64);
    EXPECT_EQ(wall->ShownTexture()->height(), 48);
    EXPECT_TRUE(wall->quadRenderer && wall->quadRenderer->enabled());
    game.app.Shutdown();
}

}  // namespace
