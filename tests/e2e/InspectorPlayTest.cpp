// The inspector through the program itself, on the demo tank: a tapped fish opens it with its
// species and gauges and takes a new name, a tapped rock is sold, the tapped heater is set to 27 °C
// and the tank warms toward it, a fish starved with the developer speed factor dies and is revived
// for 10 gems; a restart finds all of it as it was left.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/storage/PrefStore.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"
#include "game/data/Item.h"
#include "game/devtools/DeveloperPanel.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/session/SavedValueBetweenScenes.h"
#include "tests/e2e/E2eKit.h"

namespace {

game::TankController* Tank() { return game::DesignerBenchEMpty::DesignerAquariumScript.get(); }

game::InspectorGuiManager* Inspector() { return engine::FindObjectOfType<game::InspectorGuiManager>(true); }

game::InspectItem* Shown() {
    game::InspectorGuiManager* m = Inspector();
    return m ? m->GetCurrentInspectItem() : nullptr;
}

game::SchoolChild* FirstFish(const std::string& species, bool dead = false) {
    for (game::SchoolChild* f : Tank()->GetSchoolController()->Fish())
        if (f->fishSetup && f->fishSetup->name == species && f->CatchFish().IsFishDead == dead) return f;
    return nullptr;
}

game::GrabItem* FirstItem(const std::string& id) {
    for (game::GrabItem* g : engine::FindObjectsOfType<game::GrabItem>())
        if (g->objectAssetItem && g->objectAssetItem->id == id) return g;
    return nullptr;
}

// A one-finger tap where the main camera sees `target`'s middle, as a player taps what they see.
void TapOn(e2e::Game& game, engine::Transform* target) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 p = camera->WorldToScreenPoint(target->position());
    game.script->Next().TouchBegin(0, {p.x, p.y});
    game.Run(1);
    const engine::Vector3 q = camera->WorldToScreenPoint(target->position());
    game.script->Next().TouchEnd(0, {q.x, q.y});
    game.Run(3);
}

void TapScreen(e2e::Game& game, engine::Vector2 at) {
    game.script->Next().TouchBegin(0, at);
    game.Run(1);
    game.script->Next().TouchEnd(0, at);
    game.Run(3);
}

TEST(InspectorPlay, FishRockHeaterDeathAndRevivalSurviveARestart) {
    const std::string dir = e2e::FreshDataDir("inspector-play");
    // The clock stands still: the restart replays no time away, however long the run took.
    const engine::DateTime now = engine::Clock::SystemUtcNow();
    engine::Clock::SetFixed(now);
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);
    int moneyAfter = 0;
    int deadAfter = 0;
    {
        e2e::Game game(dir);
        // Developer mode (the program's --developer): F2 opens the developer panel.
        game::DeveloperPanel::DeveloperMode = true;
        ASSERT_TRUE(game.RunUntil(e2e::InGame, 1200));
        game.Run(60);
        ASSERT_NE(Tank(), nullptr);

        // A fish: the inspector opens with its species, hunger and temperature gauges.
        game::SchoolChild* guppy = FirstFish("Guppy");
        ASSERT_NE(guppy, nullptr);
        TapOn(game, guppy->transform());
        ASSERT_EQ(Shown(), guppy->GetComponent<game::InspectItem>()) << "the tap opened the guppy";
        EXPECT_EQ(Inspector()->nameOfItemLabel->text(), "Guppy");
        EXPECT_TRUE(e2e::Named("FishStatistics/Hunger")->activeInHierarchy());
        EXPECT_TRUE(e2e::Named("FishStatistics/Temperature")->activeInHierarchy());

        // Renamed through the field.
        e2e::Press("RenameButton");
        game.Run(2);
        game.script->Next().Text("Nemo");
        game.Run(2);
        game.script->Next().KeyPress(engine::KeyCode::Return);
        game.Run(3);
        EXPECT_EQ(Inspector()->nameOfItemLabel->text(), "Nemo");
        EXPECT_EQ(guppy->GetComponent<game::InspectItem>()->GetFishCustomName(), "Nemo");

        // Closed by a tap on the room beside the tank.
        TapScreen(game, {60, 400});
        EXPECT_EQ(Shown(), nullptr);

        // A rock, sold: the balance grows by its cost truncated.
        game::GrabItem* rock = FirstItem("stone_big_red");
        ASSERT_NE(rock, nullptr);
        const int cost = static_cast<int>(rock->GetItemCost());
        const int decorations = Tank()->IsAquariumEmpty()->DecorationsCount();
        const int before = game::Money::Instance->GetMoney();
        TapOn(game, rock->transform());
        ASSERT_EQ(Shown(), rock->GetComponent<game::InspectItem>());
        e2e::Press("SellButton");
        game.Run(5);
        EXPECT_EQ(game::Money::Instance->GetMoney(), before + cost);
        EXPECT_EQ(Tank()->IsAquariumEmpty()->DecorationsCount(), decorations - 1);
        EXPECT_EQ(FirstItem("stone_big_red"), nullptr);

        // The heater, set to 27: the tank warms toward it.
        game::GrabItem* heater = FirstItem("heater");
        ASSERT_NE(heater, nullptr);
        TapOn(game, heater->transform());
        ASSERT_EQ(Shown(), heater->GetComponent<game::InspectItem>());
        auto* setting = heater->GetComponent<game::HeaterManager>();
        for (int i = 0; i < 20 && setting->GetHeaterTemperature() < 27; ++i) {
            e2e::Press("HeaterPanel/Next");
            game.Run(1);
        }
        for (int i = 0; i < 20 && setting->GetHeaterTemperature() > 27; ++i) {
            e2e::Press("HeaterPanel/Previous");
            game.Run(1);
        }
        EXPECT_EQ(setting->GetHeaterTemperature(), 27);
        const float warmBefore = Tank()->CurrentTemperature();
        game.Run(120);
        EXPECT_GT(Tank()->CurrentTemperature(), warmBefore);
        TapScreen(game, {60, 400});

        // A neon tetra starved: with the developer speed factor its countdown runs out.
        game::SchoolChild* tetra = FirstFish("NeonTetra");
        ASSERT_NE(tetra, nullptr);
        tetra->SetHungerLvl(0.0f);
        game.script->Next().KeyPress(engine::KeyCode::F2);
        game.Run(3);
        for (int i = 0; i < 4 && game::SavedValueBetweenScenes::SpeedAcceleration < 10; ++i) {
            e2e::Press("InCodeSpeed");
            game.Run(1);
        }
        EXPECT_EQ(game::SavedValueBetweenScenes::SpeedAcceleration, 10);
        ASSERT_TRUE(game.RunUntil([tetra] { return tetra->CatchFish().IsFishDead; }, 20000)) << "the tetra never died";
        while (game::SavedValueBetweenScenes::SpeedAcceleration != 1) {
            e2e::Press("InCodeSpeed");
            game.Run(1);
        }
        e2e::Press("AddGems10");
        game.Run(1);
        game.script->Next().KeyPress(engine::KeyCode::F2);
        game.Run(3);
        EXPECT_EQ(game::Gems::Instance->GetMoney(), 10);

        // Revived for exactly those 10 gems.
        tetra->GetComponent<game::InspectItem>()->InspectorEvent();
        game.Run(2);
        e2e::Press("ReviveButton");
        game.Run(5);
        EXPECT_FALSE(tetra->CatchFish().IsFishDead);
        EXPECT_EQ(game::Gems::Instance->GetMoney(), 0);
        moneyAfter = game::Money::Instance->GetMoney();
        for (game::SchoolChild* f : Tank()->GetSchoolController()->Fish()) deadAfter += f->CatchFish().IsFishDead ? 1 : 0;
        game.app.Shutdown();
    }
    // A restart finds the same tank.
    engine::Runtime::Get().Reset();
    engine::Clock::SetFixed(now);
    {
        e2e::Game game(dir);
        ASSERT_TRUE(game.RunUntil(e2e::InGame, 1200));
        game.Run(30);
        ASSERT_NE(Tank(), nullptr);
        EXPECT_EQ(game::Money::Instance->GetMoney(), moneyAfter);
        EXPECT_EQ(game::Gems::Instance->GetMoney(), 0);
        EXPECT_EQ(FirstItem("stone_big_red"), nullptr) << "the sold rock came back";
        ASSERT_NE(FirstItem("heater"), nullptr);
        EXPECT_EQ(FirstItem("heater")->GetComponent<game::HeaterManager>()->GetHeaterTemperature(), 27);
        bool nemo = false;
        int dead = 0;
        for (game::SchoolChild* f : Tank()->GetSchoolController()->Fish()) {
            dead += f->CatchFish().IsFishDead ? 1 : 0;
            nemo = nemo || f->GetComponent<game::InspectItem>()->GetFishCustomName() == "Nemo";
        }
        EXPECT_EQ(dead, deadAfter) << "the revived fish is dead again";
        EXPECT_TRUE(nemo) << "the renamed fish lost its name";
    }
}

}  // namespace
