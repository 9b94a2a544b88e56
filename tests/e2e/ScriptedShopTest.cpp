// The new player's first tank played by the program itself from an input script: the shop key, the
// smallest tank, a filter and a heater, a rock dragged and turned, a plant, two fish and food. The
// store then holds the balance less what was paid, and the next start shows that tank.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/aquarium/GameApp.h"
#include "engine/core/Clock.h"
#include "engine/storage/PrefStore.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolController.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/localization/LocalizedTexts.h"
#include "game/screens/PauseGame.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

// The name is resolved in the language this process holds while the script is built, and tap-text
// looks for the words on screen, so the play has to show the same language. The id must exist in
// the game data, as the result is dereferenced at once.
std::string Name(const char* id) { return game::LocalizedTexts::Get(game::GameData::Shared().FindItem(id)->Name()); }
// Each price is rounded on its own to a whole number, because the store keeps Money as an int.
int Price(const char* id) { return static_cast<int>(std::lround(game::GameData::Shared().FindItem(id)->itemCost)); }

TEST(ScriptedShop, ANewPlayersFirstTankFromAnInputScript) {
    const std::string dir = e2e::FreshDataDir("scripted-shop");
    // The second start below is set to 8:05, so the two starts lie five minutes apart whatever the
    // machine's own time.
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 6, 1, 8, 0, 0));
    // The trailing space belongs to the widget's name: with a category added it reads "Main
    // ShopCategoryTanks".
    const std::string rail = "tap-widget Shop/Window/Frame/CategoryRail/Main ";
    // It ends with a newline so that another command can follow directly; the two guppies are
    // simply this string joined twice.
    const std::string buy = "tap-widget Shop/Window/Frame/ItemPanel/BuyButton\nwait 10\n";
    // A fresh folder holds no consent, so the age switch and the accept button come first. The
    // tank is bought before anything that goes into it, and only the rock and the plant need the
    // placement's Confirm.
    std::string script =
        "wait 60\n"
        "tap-widget ConsentScreen/ConsentBackground/ConsentPanel/AgeRow/AgeSwitch\nwait 10\n"
        "tap-widget ConsentScreen/ConsentBackground/ConsentPanel/AcceptButton\nwait 300\n"
        "key Tab\nwait 5\n" +
        rail + "ShopCategoryTanks\nwait 5\ntap-text " + Name("tank_nano") + "\nwait 5\n" + buy + "wait 40\n" +
        rail + "ShopCategoryDevices\nwait 5\ntap-text " + Name("filter_sponge") + "\nwait 5\n" + buy +
        // The Heaters tab, second along the top of the shop window.
        "tap 390 143\nwait 5\ntap-text " + Name("heater") + "\nwait 5\n" + buy +
        rail + "ShopCategoryDecorations\nwait 5\ntap-text " + Name("stone_small_round_gray") + "\nwait 5\n" + buy +
        "wait 60\n"
        "drag 640 378 720 400 12\nwait 5\n"
        "tap-widget Placement/PlacementButtons/ArrowRight\nwait 5\n"
        "tap-widget Placement/PlacementButtons/Confirm\nwait 10\n" +
        rail + "ShopCategoryPlants\nwait 5\ntap-text " + Name("plant_vallisneria") + "\nwait 5\n" + buy +
        "wait 40\ntap-widget Placement/PlacementButtons/Confirm\nwait 10\n" +
        rail + "ShopCategoryFish\nwait 5\ntap-text " + Name("fish_guppy") + "\nwait 5\n" + buy + buy + "wait 120\n" +
        rail + "ShopCategoryFood\nwait 5\ntap-text " + Name("food_carnivore") + "\nwait 70\n" + buy +
        "tap-widget Shop/Window/Frame/CloseButton\nwait 120\nquit\n";
    {
        const e2e::ScriptRun run = e2e::PlayScript(dir, script);
        ASSERT_EQ(run.code, 0) << run.errors;
    }
    // One price for each press of the buy button in the script, the guppy's twice; a purchase
    // added there must be added here.
    const int paid = Price("tank_nano") + Price("filter_sponge") + Price("heater") + Price("stone_small_round_gray") +
                     Price("plant_vallisneria") + 2 * Price("fish_guppy") + Price("food_carnivore");
    // A new player starts with 200. If the tank cost 50 and 190 were paid, the 10 left would
    // become 60.
    int expected = 200 - paid;
    while (expected < Price("tank_nano")) expected += Price("tank_nano");  // the top-up to the cheapest tank
    {
        std::string error;
        auto store = engine::PrefStore::OpenReadOnly(fs::path(dir) / engine::PrefStore::FileName, error);
        ASSERT_TRUE(store) << error;
        // The balance expected is at least a tank's price, so the default of -1 makes a missing
        // key fail.
        EXPECT_EQ(store->GetInt("Money", -1), expected);
        EXPECT_TRUE(store->HasKey("TestDesignerSave"));
    }

    // The reset comes before the second game is made, so that the tank checked below is built from
    // the store and not left over from the play.
    engine::Runtime::Get().Reset();
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 6, 1, 8, 5, 0));
    e2e::Game game(dir);
    ASSERT_TRUE(game.RunUntil([] { return game::DesignerBenchEMpty::DesignerAquariumScript && game::PauseGame::canPauseGame; }, 900));
    game.Run(30);
    game::TankController* tank = game::DesignerBenchEMpty::DesignerAquariumScript.get();
    EXPECT_EQ(tank->GetAquariumPlaceableItem()->id, "tank_nano");
    EXPECT_EQ(tank->GetSchoolController()->FishCount(), 2);
    std::vector<std::string> placed;
    const game::GrabItem* rock = nullptr;
    // Entries that are empty or have no item are passed over.
    for (const auto& g : tank->IsAquariumEmpty()->_grabItemsList) {
        if (!g || !g->objectAssetItem) continue;
        placed.push_back(g->objectAssetItem->id);
        if (g->objectAssetItem->id == "stone_small_round_gray") rock = g.get();
    }
    // The order in the list does not matter, so the ids are sorted to match the alphabetical list
    // below; a duplicate would still fail the comparison.
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<std::string>{"filter_sponge", "heater", "plant_vallisneria", "stone_small_round_gray"}));
    ASSERT_NE(rock, nullptr);
    // The script dragged 80 pixels to the right, from 640 to 720, so the rock is measured against
    // the tank's own x.
    EXPECT_GT(rock->transform()->position().x, tank->transform()->position().x + 0.01f) << "the rock stays where it was dragged";
    game.app.Shutdown();
}

}  // namespace
