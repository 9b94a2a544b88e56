// The inspector played by the program itself from an input script on the demo tank, in developer
// mode: a tapped guppy opens the inspector with its species and its hunger and temperature gauges
// and takes a new name; the inspector closes on a tap on the room; a tapped rock is sold for its
// cost truncated; the tapped heater is set to 27 °C and the tank warms to it; with both developer
// speed factors at 10 the fish starve until they die; a tapped dead guppy is revived for 10 gems
// and, having grown while it lived, is handed to the level-up panel and claimed. The store, the save
// document and a restart agree with all of it. The script's interface dumps are what the player saw.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/SimCommands.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/PrefStore.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/localization/LocalizedTexts.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

const std::string kPanel = "Inspector/Window/Panel/Content/";
const std::string kGrowth = "ObjectLevelUpPanel/Panel/";

// One dump-ui file: each active element's text and whether it could be pressed.
struct Ui {
    std::map<std::string, std::pair<std::string, bool>> widgets;

    bool Has(const std::string& path) const { return widgets.count(path) > 0; }
    std::string Text(const std::string& path) const {
        const auto it = widgets.find(path);
        return it == widgets.end() ? "<not shown: " + path + ">" : it->second.first;
    }
    bool Pressable(const std::string& path) const {
        const auto it = widgets.find(path);
        return it != widgets.end() && it->second.second;
    }
};

Ui ReadUi(const fs::path& file) {
    Ui ui;
    engine::JsonValue root;
    std::string error;
    EXPECT_TRUE(engine::JsonValue::Parse(e2e::FileBytes(file), root, &error)) << file << ": " << error;
    for (const engine::JsonValue& w : root.Elements()) {
        const engine::JsonValue* path = w.Find("path");
        const engine::JsonValue* text = w.Find("text");
        const engine::JsonValue* pressable = w.Find("interactable");
        if (path && text && pressable) ui.widgets[path->AsString()] = {text->AsString(), pressable->AsBool()};
    }
    return ui;
}

int Number(const std::string& text) { return std::stoi(text); }

// The script: every look the player takes is a dump of the interface into `dir`.
std::string Script(const std::string& dir) {
    const auto dump = [&](const char* name) { return "dump-ui " + (fs::path(dir) / (std::string(name) + ".json")).string() + "\n"; };
    // Opening a window lets it slide in before anything on it is pressed.
    const std::string open = "wait 25\n";
    const std::string dev = "DeveloperPanel/Panel/";
    std::string s = "# the demo tank, developer mode\nwait 300\n" + dump("start");
    s += "tap-object Fish Guppy\n" + open + dump("fish");
    s += "tap-widget " + kPanel + "Header/RenameButton\nwait 2\ntext Nemo\nkey Return\nwait 3\n" + dump("renamed");
    s += "# a tap on the room beside the tank closes the inspector\ntap 60 320\nwait 5\n" + dump("closed");
    s += "tap-object stone_big_red\n" + open + dump("rock");
    s += "tap-widget " + kPanel + "Actions/SellButton\nwait 5\n" + dump("sold");
    s += "tap-object heater\n" + open;
    for (int i = 0; i < 3; ++i) s += "tap-widget " + kPanel + "HeaterPanel/Next\n";
    s += "wait 2\n" + dump("heater") + "wait 600\ntap 60 320\nwait 5\n";
    s += "# both speed factors to 10: a hundred simulated seconds a second\nkey F2\nwait 3\n";
    for (int i = 0; i < 3; ++i) s += "tap-widget " + dev + "InCodeSpeed\ntap-widget " + dev + "TimeScaleSpeed\n";
    s += dump("fast") + "key F2\nwait 9000\n";
    s += "key F2\nwait 3\ntap-widget " + dev + "InCodeSpeed\ntap-widget " + dev + "TimeScaleSpeed\n";
    s += "tap-widget " + dev + "AddGems10\n" + dump("gems") + "key F2\nwait 30\n";
    s += "tap-object Fish Guppy\n" + open + dump("dead");
    s += "tap-widget " + kPanel + "Actions/ReviveButton\n" + open + dump("revived");
    s += "tap-widget " + kGrowth + "ClaimButton\n" + open + dump("claimed") + "wait 120\nquit\n";
    return s;
}

game::TankController* Tank() { return game::DesignerBenchEMpty::DesignerAquariumScript.get(); }

TEST(ScriptedInspector, FishRockHeaterStarvationRevivalAndGrowthFromAnInputScriptSurviveARestart) {
    const std::string dir = e2e::FreshDataDir("scripted-inspector");
    // The clock stands still: neither the run nor the restart replays time the test took.
    const engine::DateTime now = engine::Clock::SystemUtcNow();
    engine::Clock::SetFixed(now);
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir, "--consent-accepted"}), 0);
    const e2e::ScriptRun run = e2e::PlayScript(dir, Script(dir), true);
    ASSERT_EQ(run.code, 0) << run.errors;
    const auto ui = [&](const char* name) { return ReadUi(fs::path(dir) / (std::string(name) + ".json")); };

    const Ui start = ui("start");
    const int money0 = Number(start.Text("HUD/Money/Amount"));
    const int decorations0 = Number(start.Text("HUD/DecorationsCounter/Count"));
    EXPECT_FALSE(start.Has(kPanel + "Header/Name")) << "the inspector is open before any tap";

    // The guppy: its species, its hunger and the water's temperature against its range.
    const Ui fish = ui("fish");
    EXPECT_EQ(fish.Text(kPanel + "Header/Name"), "Guppy");
    EXPECT_EQ(fish.Text(kPanel + "FishStatistics/Hunger/Caption"), game::LocalizedTexts::Get("InspectorHunger"));
    EXPECT_TRUE(fish.Has(kPanel + "FishStatistics/Hunger/Track"));
    EXPECT_NE(fish.Text(kPanel + "FishStatistics/Hunger/Value"), "");
    EXPECT_EQ(fish.Text(kPanel + "LevelPanel/Stage"), "Stage: Baby");
    EXPECT_EQ(fish.Text(kPanel + "FishStatistics/Temperature/Value"), "24 °C");
    EXPECT_EQ(ui("renamed").Text(kPanel + "Header/Name"), "Nemo");
    EXPECT_FALSE(ui("closed").Has(kPanel + "Header/Name"));

    // The rock, sold for its cost truncated; one decoration fewer.
    const int rockCost = static_cast<int>(game::GameData::Shared().FindItem("stone_big_red")->itemCost);
    EXPECT_EQ(ui("rock").Text(kPanel + "Header/Name"), game::LocalizedTexts::Get(game::GameData::Shared().FindItem("stone_big_red")->Name()));
    const Ui sold = ui("sold");
    EXPECT_EQ(Number(sold.Text("HUD/Money/Amount")), money0 + rockCost);
    EXPECT_EQ(Number(sold.Text("HUD/DecorationsCounter/Count")), decorations0 - 1);
    EXPECT_FALSE(sold.Has(kPanel + "Header/Name")) << "selling closes the inspector";

    EXPECT_EQ(ui("heater").Text(kPanel + "HeaterPanel/Value"), "27 °C");
    const Ui fast = ui("fast");
    EXPECT_EQ(fast.Text("DeveloperPanel/Panel/InCodeSpeed/Label"), "InCodeSpeed: 10");
    EXPECT_EQ(fast.Text("DeveloperPanel/Panel/TimeScaleSpeed/Label"), "TimeScaleSpeed: 10");

    // Starved, and the water at the heater's setting. Every fish is dead by now; the tap found one
    // of the guppies, Nemo or another.
    const Ui dead = ui("dead");
    const std::string revivedName = dead.Text(kPanel + "Header/Name");
    EXPECT_TRUE(revivedName == "Nemo" || revivedName == "Guppy") << revivedName;
    EXPECT_EQ(dead.Text(kPanel + "Dead/Reason"), game::LocalizedTexts::Get("HungerDieReason"));
    EXPECT_EQ(dead.Text(kPanel + "FishStatistics/Temperature/Value"), "27 °C");
    EXPECT_EQ(dead.Text(kPanel + "Actions/SellButton/Label"), "Sell <sprite=0>0");
    EXPECT_EQ(dead.Text("HUD/Gems/Amount"), "10");
    EXPECT_EQ(dead.Text(kPanel + "Actions/ReviveButton/Label"), "Revive <sprite=1>10");
    EXPECT_TRUE(dead.Pressable(kPanel + "Actions/ReviveButton"));

    // Revived for exactly 10 gems; it had grown enough while it lived, so the level-up panel opens.
    const Ui revived = ui("revived");
    EXPECT_EQ(revived.Text("HUD/Gems/Amount"), "0");
    const game::FishScriptable* guppy = game::GameData::Shared().FindFishByItem(game::GameData::Shared().FindItem("fish_guppy"));
    const int exp = guppy->GetLevelUpDataByLevel(2)->expPerLevelUpValue;
    EXPECT_EQ(revived.Text(kGrowth + "Stage1/Name"), "Juvenile");
    EXPECT_EQ(revived.Text(kGrowth + "Reward/Exp"), std::to_string(exp) + " EXP");
    const Ui claimed = ui("claimed");
    EXPECT_FALSE(claimed.Has(kGrowth + "Reward/Exp"));
    EXPECT_EQ(claimed.Text(kPanel + "Header/Name"), revivedName) << "the inspector is back on the grown fish";
    EXPECT_EQ(claimed.Text(kPanel + "LevelPanel/Stage"), "Stage: Juvenile");
    EXPECT_FALSE(claimed.Has(kPanel + "Dead/Reason"));

    // The store and the save document.
    std::string error;
    auto store = engine::PrefStore::OpenReadOnly(fs::path(dir) / engine::PrefStore::FileName, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("Money", -1), money0 + rockCost);
    EXPECT_EQ(store->GetInt("Gems", -1), 0);
    EXPECT_EQ(store->GetInt("PlayerExperience", -1), exp);
    engine::JsonValue doc;
    ASSERT_TRUE(engine::JsonValue::Parse(store->GetString("TestDesignerSave", ""), doc, &error)) << error;
    const engine::JsonValue& tank = doc.Find("aquariumsDatas")->Elements().at(0);
    const auto& names = tank.Find("fishNewNameList")->Elements();
    const auto& deadFlags = tank.Find("isFishDeadList")->Elements();
    const auto& growth = tank.Find("fishSatisfactionData")->Elements();
    int nemos = 0, deadSaved = 0, alive = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        nemos += names[i].AsString() == "Nemo" ? 1 : 0;
        if (deadFlags.at(i).AsBool()) ++deadSaved;
        else alive = static_cast<int>(i);
    }
    EXPECT_EQ(nemos, 1) << "the save lost the fish's name";
    ASSERT_EQ(deadSaved, static_cast<int>(names.size()) - 1) << "only the revived fish lives";
    ASSERT_GE(alive, 0);
    EXPECT_EQ(names[static_cast<size_t>(alive)].AsString() == "Nemo", revivedName == "Nemo");
    EXPECT_NE(growth.at(static_cast<size_t>(alive)).AsString().find("\"CurrentLevel\":2"), std::string::npos);
    // One entry per placed object; the heater's is its setting.
    std::vector<int64_t> heaters;
    for (const engine::JsonValue& t : tank.Find("heaterTemperatureList")->Elements()) {
        int64_t value = 0;
        if (t.GetInt64(value) && value != 0) heaters.push_back(value);
    }
    EXPECT_EQ(heaters, std::vector<int64_t>{27});
    store.reset();

    // A restart shows the same tank.
    engine::Runtime::Get().Reset();
    engine::Clock::SetFixed(now);
    e2e::Game game(dir);
    ASSERT_TRUE(game.RunUntil(e2e::InGame, 1200));
    game.Run(30);
    ASSERT_NE(Tank(), nullptr);
    EXPECT_EQ(game::Money::Instance->GetMoney(), money0 + rockCost);
    EXPECT_EQ(game::Gems::Instance->GetMoney(), 0);
    EXPECT_EQ(game::PlayerLevelManager::PlayerExp(), exp);
    for (game::GrabItem* g : engine::FindObjectsOfType<game::GrabItem>()) {
        ASSERT_NE(g->objectAssetItem, nullptr);
        EXPECT_NE(g->objectAssetItem->id, "stone_big_red") << "the sold rock came back";
        if (auto* h = g->GetComponent<game::HeaterManager>()) {
            EXPECT_EQ(h->GetHeaterTemperature(), 27);
        }
    }
    EXPECT_EQ(static_cast<int>(Tank()->CurrentTemperature()), 27);
    int deadNow = 0, nemosNow = 0;
    for (game::SchoolChild* f : Tank()->GetSchoolController()->Fish()) {
        nemosNow += f->GetComponent<game::InspectItem>()->GetFishCustomName() == "Nemo" ? 1 : 0;
        if (f->CatchFish().IsFishDead) {
            ++deadNow;
            continue;
        }
        EXPECT_EQ(f->fishSetup->name, "Guppy");
        EXPECT_EQ(f->SatisfactionModule().Level(), 2);
        EXPECT_EQ(f->GetComponent<game::InspectItem>()->GetFishCustomName() == "Nemo", revivedName == "Nemo");
    }
    EXPECT_EQ(nemosNow, 1);
    EXPECT_EQ(deadNow, deadSaved);
    game.app.Shutdown();
}

}  // namespace
