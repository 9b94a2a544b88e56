// The creature level-up panel on real tank contents, reached as the player reaches it: inspecting a
// living fish or plant that can grow hands over from the inspector to the panel. The stage names
// with the reached one highlighted, the species' experience, the plain claim and the doubled one
// after a watched video (an unwatched one pays nothing), the inspector coming back on the grown
// creature (not when the player levelled up), no panel for the dead or the not yet ready, and a
// stage paid once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"
#include "game/data/PlantScriptable.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/ObjectLevelUpPanel.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/economy/PlayerLevelUpPanel.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/StatisticsLevel.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/InspectorBuilder.h"
#include "game/scenes/LevelUpPanelBuilder.h"
#include "game/scenes/ObjectLevelUpPanelBuilder.h"
#include "game/services/AdsManager.h"
#include "game/services/ScriptedAdNetwork.h"
#include "game/session/HudRefresh.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

using game::InspectItem;
using game::ObjectLevelUpPanel;

// Drives the creature level-up panel through a built scene: SetUp makes the tank, the inspector,
// both level-up panels and the level manager, and links them by hand. A test adds a creature,
// brings it to the edge of its next level with MakeReady and raises its InspectorEvent, which
// shows the panel in place of the inspector when growth is due. Claims are then judged by the
// creature's level, the player's experience and what is left on screen. That experience lives in
// PlayerPrefs, so SetUp resets it before the scene is built.
class CreatureLevelUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::RegisterContent();
        game::HudBuilder::RegisterTemplates();
        engine::Screen::SetSize(1280, 720);
        engine::PlayerPrefs::SetInt("PlayerLevel", 1);
        engine::PlayerPrefs::SetInt("PlayerExperience", 0);
        // Counts save requests. The lambda holds a pointer to this fixture, so TearDown has to
        // clear the hook before the fixture goes away.
        game::EconomyHooks::SetSaveGame([this] { ++saves; });
        engine::GameObject::Create("Systems")->AddComponent<game::GameplaySystems>();
        engine::GameObject::Create("Managers")->AddComponent<game::AquariumEditorManager>();
        tank = scenetest::MakeTank(1);
        inspector = game::InspectorBuilder::Build();
        panel = game::ObjectLevelUpPanelBuilder::Build();
        // The two are built apart; without this link the inspector would have no panel to hand
        // over to.
        inspector->objectLevelUpPanel = panel;
        playerPanel = game::LevelUpPanelBuilder::Build();
        {
            // Objects made within the scope wake when it ends, so the manager has its level table
            // and its panel before it starts. The inner braces end the scope ahead of the frame
            // below.
            engine::BuildScope build;
            levels = engine::GameObject::Create("Economy")->AddComponent<game::PlayerLevelManager>();
            levels->LoadFrom(game::GameData::Shared().PlayerLevels());
            levels->playerLevelUpPanel = playerPanel;
        }
        runner.RunFrames(1);
    }
    void TearDown() override { game::EconomyHooks::SetSaveGame(nullptr); }

    // The school works from a wanted amount: set to one above the present count, it adds a fish of
    // the chosen species during the frame, and the new fish is last in its list.
    game::SchoolChild* AddFish(const char* itemId) {
        auto& data = game::GameData::Shared();
        game::SchoolController* school = tank->GetSchoolController();
        school->addFishID = data.FindFishByItem(data.FindItem(itemId))->idNumber;
        school->_childAmount = school->FishCount() + 1;
        runner.RunFrames(1);
        return school->Fish().back();
    }
    // Satisfaction enough for the next level, as a day of good care gives it.
    static void MakeReady(game::SatisfactionModule& growth, const std::vector<game::LevelUpData>& table) {
        // Keeps the creature at its level and loads exactly the total that the next row of the
        // table asks for, so the creature is due to grow but has not grown. The table must have a
        // row for that next level, so this cannot be used at the last stage. A failed ASSERT here
        // leaves just this helper; the calling test runs on.
        const int next = growth.Level() + 1;
        const int total = game::LevelTable::FindByLevel(table, next)->RequiredTotalSatisfaction;
        growth.FromJson(R"({"CurrentLevel":)" + std::to_string(growth.Level()) + R"(,"TotalSatisfaction":)" +
                        std::to_string(total) + "}");
        ASSERT_TRUE(growth.CanLevelUp());
    }
    static InspectItem* Inspect(engine::Component* c) { return c->GetComponent<InspectItem>(); }
    bool PanelShown() const { return panel->gameObject()->activeInHierarchy(); }
    std::vector<std::string> Stages() const {
        std::vector<std::string> out;
        for (const auto& l : panel->upgradedObjectLevelLabels) out.push_back(l->text());
        return out;
    }
    // The stage whose picture and name carry the highlight, or -1 when not exactly one does.
    int Highlighted() const {
        // Names are looked up by the picture's index, so both lists must follow the same stage
        // order. The result counts from 0, which makes 1 the stage of level 2.
        int found = -1;
        for (size_t i = 0; i < panel->upgradedObjectImages.size(); ++i) {
            const bool image = panel->upgradedObjectImages[i]->color() == panel->currentLevelColor;
            const bool label = panel->upgradedObjectLevelLabels[i]->color() == panel->currentLevelColor;
            // A picture lit without its name, or a name without its picture, spoils the result
            // even if another stage is lit correctly.
            if (image != label) return -1;
            if (image) {
                if (found >= 0) return -1;
                found = static_cast<int>(i);
            }
        }
        return found;
    }
    // level is the one being reached: the reward stands in the row of the new stage, not in that
    // of the stage left behind.
    static int ExpFor(const std::vector<game::LevelUpData>& table, int level) {
        return game::LevelTable::FindByLevel(table, level)->expPerLevelUpValue;
    }

    engine::HeadlessRunner runner{scenetest::Frame};
    game::TankController* tank = nullptr;
    game::InspectorGuiManager* inspector = nullptr;
    ObjectLevelUpPanel* panel = nullptr;
    game::PlayerLevelUpPanel* playerPanel = nullptr;
    game::PlayerLevelManager* levels = nullptr;
    int saves = 0;
};

TEST_F(CreatureLevelUpTest, ALevelOneFishReadyToGrowShowsJuvenileAndItsSpeciesExperienceThenGrowsOnClaim) {
    game::SchoolChild* fish = AddFish("fish_guppy");
    const auto& table = fish->fishSetup->LevelUpData();
    MakeReady(fish->SatisfactionModule(), table);
    Inspect(fish)->InspectorEvent();
    runner.RunFrames(1);

    ASSERT_TRUE(PanelShown()) << "the inspector did not hand over";
    EXPECT_FALSE(InspectItem::isNowInspectorOpen) << "the inspector stays open under the panel";
    EXPECT_EQ(panel->targetInspectItem.get(), Inspect(fish));
    EXPECT_EQ(Stages(), (std::vector<std::string>{"Baby", "Juvenile", "Adult"}));
    // The highlight is on the stage the claim leads to, while the fish itself is still at level 1.
    EXPECT_EQ(Highlighted(), 1);
    EXPECT_EQ(panel->basicRewardExp, ExpFor(table, 2));
    EXPECT_EQ(panel->expRewardLabel->text(), std::to_string(ExpFor(table, 2)) + " EXP");

    // Both counts are taken after the panel has opened, so the differences below belong to the
    // claim.
    const int savesBefore = saves;
    const int hudBefore = game::HudRefresh::RequestCount();
    panel->claimBasicRewardButton->Press();
    runner.RunFrames(1);
    EXPECT_EQ(fish->SatisfactionModule().Level(), 2);
    // Experience began at 0, so the total is the reward itself.
    EXPECT_EQ(game::PlayerLevelManager::PlayerExp(), ExpFor(table, 2));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(saves, savesBefore + 1);
    EXPECT_GT(game::HudRefresh::RequestCount(), hudBefore);
    // The inspector is back on the grown fish, and does not offer the same stage again.
    EXPECT_EQ(inspector->GetCurrentInspectItem(), Inspect(fish));
    EXPECT_TRUE(InspectItem::isNowInspectorOpen);
    EXPECT_EQ(inspector->statisticsLevel->levelLabel->text(), "Stage: Juvenile");

    // A second claim of the same stage grows nothing and pays nothing.
    panel->ClaimBasicReward();
    EXPECT_EQ(fish->SatisfactionModule().Level(), 2);
    EXPECT_EQ(game::PlayerLevelManager::PlayerExp(), ExpFor(table, 2));
}

TEST_F(CreatureLevelUpTest, AWatchedVideoPaysTwiceTheExperienceAndAnUnwatchedOneLeavesThePlainClaim) {
    using Outcome = game::ScriptedAdNetwork::Outcome;
    struct Case {
        Outcome outcome;
        bool grownByVideo;
    };
    // Both passes share one scene. That is why the stored experience goes back to 0 and a new fish
    // is added for each, and why the second fish does not inherit the growth of the first.
    for (const Case& c : {Case{Outcome::Completed, true}, Case{Outcome::ClosedEarly, false}}) {
        SCOPED_TRACE(game::ScriptedAdNetwork::OutcomeName(c.outcome));
        game::ScriptedAdNetwork& net = game::AdsManager::Instance().UseScripted();
        // The outcome is fixed before a video is loaded, and the video is loaded before the
        // inspector opens, so the doubled claim can be pressed once the panel shows.
        net.outcome = c.outcome;
        game::AdsManager::Instance().Initialize();
        game::AdsManager::Instance().LoadRewardedAd();
        engine::PlayerPrefs::SetInt("PlayerExperience", 0);
        game::SchoolChild* fish = AddFish("fish_neon_tetra");
        const auto& table = fish->fishSetup->LevelUpData();
        MakeReady(fish->SatisfactionModule(), table);
        Inspect(fish)->InspectorEvent();
        runner.RunFrames(1);
        ASSERT_TRUE(PanelShown());
        ASSERT_TRUE(panel->claimAdRewardButton->IsInteractable());
        panel->claimAdRewardButton->Press();
        runner.RunFrames(1);
        if (c.grownByVideo) {
            EXPECT_EQ(fish->SatisfactionModule().Level(), 2);
            // Twice the value of the level 2 row, although the fish grows by a single level.
            EXPECT_EQ(game::PlayerLevelManager::PlayerExp(), 2 * ExpFor(table, 2));
            EXPECT_FALSE(PanelShown());
        } else {
            EXPECT_EQ(fish->SatisfactionModule().Level(), 1) << "grown without the video watched";
            EXPECT_EQ(game::PlayerLevelManager::PlayerExp(), 0);
            // After a video closed early the panel stays up with the stage still unclaimed. The
            // plain claim then pays once, with nothing left over from the failed attempt.
            ASSERT_TRUE(PanelShown());
            panel->claimBasicRewardButton->Press();
            EXPECT_EQ(fish->SatisfactionModule().Level(), 2);
            EXPECT_EQ(game::PlayerLevelManager::PlayerExp(), ExpFor(table, 2));
        }
        // A claim brings the inspector back on the grown fish; closing it lets the next pass start
        // with nothing inspected.
        inspector->CloseInspector();
    }
}

TEST_F(CreatureLevelUpTest, APlantShowsItsOwnStagesAndTheSecondStepHighlightsTheLast) {
    game::GrabItem* placed = scenetest::PlaceItem(tank, "plant_echinodorus", {0.1f, 0.1f, 0});
    runner.RunFrames(1);
    game::PlantManager* plant = placed->GetPlantManager();
    ASSERT_NE(plant, nullptr);
    const auto& table = plant->PlantScriptable()->LevelUpData();
    // Sets just the level. MakeReady reads it back and loads the total of row 3.
    plant->SatisfactionModule().FromJson(R"({"CurrentLevel":2})");
    MakeReady(plant->SatisfactionModule(), table);
    // No frame runs before the next check: the handover happens within the event itself.
    Inspect(placed)->InspectorEvent();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Stages(), (std::vector<std::string>{"Small", "Medium", "Big"}));
    // Index 2 is Big, the last stage, reached from level 2.
    EXPECT_EQ(Highlighted(), 2);
    EXPECT_EQ(panel->expRewardLabel->text(), std::to_string(ExpFor(table, 3)) + " EXP");
    panel->ClaimBasicReward();
    EXPECT_EQ(plant->SatisfactionModule().Level(), 3);
    EXPECT_EQ(inspector->GetCurrentInspectItem(), Inspect(placed));
}

TEST_F(CreatureLevelUpTest, TheDeadAndTheNotYetReadyOpenOnlyTheInspector) {
    game::SchoolChild* dead = AddFish("fish_guppy");
    // This fish gets enough satisfaction before it dies, so its death alone keeps the panel away.
    // The second one is alive and lacks the satisfaction, so each fish tests one condition.
    MakeReady(dead->SatisfactionModule(), dead->fishSetup->LevelUpData());
    dead->CatchFish().KillFishInAquarium("HungerDieReason");
    game::SchoolChild* young = AddFish("fish_guppy");
    // The inspector is still open on the dead fish when the young one is inspected, so the second
    // pass also checks that it moves on to the new target.
    for (game::SchoolChild* fish : {dead, young}) {
        Inspect(fish)->InspectorEvent();
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(inspector->GetCurrentInspectItem(), Inspect(fish));
    }
}

TEST_F(CreatureLevelUpTest, WhenTheClaimRaisesThePlayerLevelItsPanelShowsInsteadOfTheInspector) {
    game::SchoolChild* fish = AddFish("fish_guppy");
    const auto& table = fish->fishSetup->LevelUpData();
    MakeReady(fish->SatisfactionModule(), table);
    // One point short of the next player level, so a reward of 1 or more is enough to reach it.
    engine::PlayerPrefs::SetInt("PlayerExperience", game::PlayerLevelManager::NextLevelExpThreshold - 1);
    Inspect(fish)->InspectorEvent();
    ASSERT_TRUE(PanelShown());
    panel->ClaimBasicReward();
    runner.RunFrames(1);
    EXPECT_EQ(game::PlayerLevelManager::PlayerLevel(), 2);
    EXPECT_TRUE(playerPanel->IsShown());
    EXPECT_FALSE(PanelShown());
    // The usual return to the grown creature is dropped here, so that the inspector does not open
    // along with the player's panel.
    EXPECT_EQ(inspector->GetCurrentInspectItem(), nullptr);
    EXPECT_FALSE(InspectItem::isNowInspectorOpen);
}

}  // namespace
