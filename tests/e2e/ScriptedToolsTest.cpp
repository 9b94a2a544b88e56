// The hand tools through the program itself, in a real window, from an input script: bought in the
// shop, chosen in the HUD's tool bar and used on the demo tank. The salt (after its question),
// another soil and the blackwater extract are kept through a restart, and the camera writes a
// picture of the tank into the pictures folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PrefStore.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/TankController.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/localization/LocalizedTexts.h"
#include "game/scenes/SoilLooks.h"
#include "game/screens/PauseGame.h"
#include "tests/e2e/E2eKit.h"
#include "tests/e2e/WatchedPlay.h"

namespace {

namespace fs = std::filesystem;

int Price(const char* id) { return static_cast<int>(std::lround(game::GameData::Shared().FindItem(id)->itemCost)); }

const std::string kBuy = "tap-widget Shop/Window/Frame/ItemPanel/BuyButton\nwait 10\n";
// A tile of the tools tab by its place in the grid (all the tiles bear the same name, which
// tap-widget and tap-text cannot tell apart): sponge, scraper, camera, soil bag in the first row,
// blackwater and salt in the second.
// A small window keeps the software renderer quick; the interface scales with it.
constexpr int Width = 480, Height = 270;
std::string BuyTile(int column, int row) {
    const float k = static_cast<float>(Width) / 1280.0f;
    return "tap " + std::to_string(static_cast<int>((236 + column * 167) * k)) + " " +
           std::to_string(static_cast<int>((283 + row * 195) * k)) + "\nwait 5\n" + kBuy;
}
std::string Tool(const char* button) { return "tap-widget HUD/Tools/ToolBar/Plate/" + std::string(button) + "\n"; }

TEST(ScriptedTools, SaltSoilBlackwaterAndAPictureOfTheTankFromAnInputScript) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string dir = e2e::FreshDataDir("scripted-tools");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir, "--consent-accepted"}), 0);
    {
        // A player far enough on for the sea salt, with money for the four tools.
        auto store = engine::PrefStore::OpenInDataDir(dir);
        store->SetInt("PlayerLevel", 10);
        store->SetInt("Money", 1000);
    }
    const fs::path pictures = e2e::TempPath("scripted-tools-pictures");
    fs::remove_all(pictures);
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);

    const std::string script =
        std::string("wait 300\ntap-widget HUD/ShopButton\nwait 10\n") +
        "tap-widget Shop/Window/Frame/CategoryRail/Main ShopCategoryTools\nwait 5\n" + BuyTile(1, 1) + BuyTile(3, 0) +
        BuyTile(0, 1) + BuyTile(2, 0) +
        "tap-widget Shop/Window/Frame/CloseButton\nwait 60\n" +
        // Dark gravel from the soil bag.
        Tool("ToolSoilBag") + "wait 5\ntap-widget HUD/Tools/SoilPicker/Plate/Soil2\nwait 90\n" +
        Tool("ToolBlackwater") + "wait 5\ntap-widget NoticeBanner/NoticePanel/NoticeOkButton\nwait 90\n" +
        // The salt's question, answered yes; the bag pours, puffs and goes back.
        Tool("ToolSalt") + "wait 20\ntap-widget SimplePopup/Panel/ConfirmButton\nwait 240\n" +
        Tool("ToolCamera") + "wait 20\nquit\n";
    {
        ASSERT_EQ(e2e::PlayWatched(dir, script, [](app::AppOptions& o) {
                                       o.headless = false;
                                       o.width = Width;
                                       o.height = Height;
                                   },
                                   [] { engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 6, 1, 9, 0, 0)); }),
                  0);
    }
    const int paid = Price("sea_salt") + Price("tool_soil_bag") + Price("tool_blackwater") + Price("tool_camera");
    {
        std::string error;
        auto store = engine::PrefStore::OpenReadOnly(fs::path(dir) / engine::PrefStore::FileName, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("Money", -1), 1000 - paid);
        EXPECT_EQ(store->GetString("OwnedTools", ""), "Blackwater|Camera|Salt|Soil bag");
    }
    // The picture: one PNG of the window's size in the pictures folder.
    std::vector<fs::path> shots;
    for (const auto& e : fs::directory_iterator(pictures)) shots.push_back(e.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].filename(), "Aquarium 2026-06-01 09-00-00.png");
    const auto picture = engine::ImageCodec::DecodeFile(shots[0].string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, Width);
    EXPECT_EQ(picture->height, Height);

    // A restart finds the tank as the tools left it.
    engine::Runtime::Get().Reset();
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 6, 1, 9, 1, 0));
    e2e::Game game(dir);
    ASSERT_TRUE(game.RunUntil([] { return game::DesignerBenchEMpty::DesignerAquariumScript && game::PauseGame::canPauseGame; }, 900));
    game.Run(30);
    game::TankController* tank = game::DesignerBenchEMpty::DesignerAquariumScript.get();
    EXPECT_EQ(tank->GetAquariumWaterType(), "S");
    EXPECT_TRUE(tank->IsAquariumBlackwater());
    auto* soil = tank->GetPutSoil()->newGround->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(soil->sharedMaterial()->mainTexture(), game::SoilLooks::All()[2]->mainTexture());
    game.app.Shutdown();
    unsetenv("XDG_PICTURES_DIR");
    fs::remove_all(pictures);
}

}  // namespace
