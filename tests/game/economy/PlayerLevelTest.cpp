// The player level: several levels from one call, thresholds past the table, default rewards, two
// entries for one level, the unlock list of the shop, the action table's error lines, and the
// level-up panel showing one panel per level that each pay their own rewards, kept across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/session/HudRefresh.h"
#include "game/data/GameData.h"
#include "game/economy/CurrencyRewardEntryUI.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/economy/NewItemsManager.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/economy/PlayerLevelUpPanel.h"
#include "game/economy/PlayerLevelUpUnlockedObjectUI.h"
#include "game/scenes/LevelUpPanelBuilder.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ScriptedAdNetwork.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Reward = CurrencyReward;
constexpr auto M = RewardCurrencyType::Money;
constexpr auto G = RewardCurrencyType::Gems;

// The level that the shop build writes on an item can be read back through this lookup, which the
// shop list test relies on.
Item* ItemById(const char* id) { return GameData::Shared().FindItem(id); }

// Levels 1..4 cost 50, 100, 150, 200; level 2 has two entries, level 3 none.
PlayerLevelTable SmallTable() {
    PlayerLevelTable t;
    // An entry's number is the cost of reaching its level, not of leaving it: a player at level 1
    // needs the 100 of level 2. Past level 4 the last entry's 200 goes on being used.
    t.levelData = {{1, 50}, {2, 100}, {3, 150}, {4, 200}};
    t.expPerActionsData = {{"fish_level_up_1_2", 20}, {"plant_level_up_2_3", 7}};
    LevelUnlocks one;
    one.level = 1;
    one.items = {ItemById("heater"), ItemById("shell_flat")};
    LevelUnlocks twoA;
    twoA.level = 2;
    twoA.items = {ItemById("shell_white")};
    twoA.currencyRewards = {{M, 30}, {G, 1}};
    LevelUnlocks four;
    four.level = 4;
    four.items = {ItemById("shell_flat")};  // also listed at level 1: ends at level 4, listed once
    LevelUnlocks twoB;
    twoB.level = 2;
    twoB.items = {ItemById("stone_small_round_gray")};
    twoB.currencyRewards = {{M, 999}};  // a second entry's rewards are never paid
    // The second entry for level 2 comes after level 4, so code that reads this list can't count
    // on levels being in order or on entries of one level being neighbours.
    t.itemsByLevelData = {one, twoA, four, twoB};
    // Paid for a level that has no entry of its own, which in this table is level 3.
    t.defaultCurrencyRewards = {{M, 500}, {G, 2}};
    return t;
}

// Every test starts with its own analytics folder, fresh currency objects and a started-up economy
// scene. Restart rebuilds only the scene objects, so preferences, balances and the event file
// carry over as they would when the game is closed and opened again.
class PlayerLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("aq-level-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Events left by an earlier run of the same test would be counted again, so the folder is
        // emptied first. Its name holds the test's name, which keeps tests apart.
        fs::remove_all(dir);
        fs::create_directories(dir);
        AnalyticsManager::Shared().Initialize(dir);
        money = engine::GameObject::Create("Money")->AddComponent<Money>();
        gems = engine::GameObject::Create("Gems")->AddComponent<Gems>();
        StartScene();
    }
    // What the game scene does at start: the panel, the shop list and the level manager.
    void StartScene() {
        panel = LevelUpPanelBuilder::Build();
        engine::BuildScope build;
        engine::GameObject* go = engine::GameObject::Create("Economy");
        shop = go->AddComponent<NewItemsManager>();
        // The inventory belongs to the fixture and not to the scene, so the same list is filled
        // again after a restart.
        shop->mainInventory = &catalogue;
        levels = go->AddComponent<PlayerLevelManager>();
        // The table, the shop and the panel are all in place before a frame runs. Tests that need
        // the start-up done run one frame first or call Restart, which does so itself.
        levels->LoadFrom(SmallTable());
        levels->newItemsManager = shop;
        levels->playerLevelUpPanel = panel;
    }
    void Restart() {
        engine::DestroyImmediate(panel->gameObject());
        // The shop sits on the same object as the level manager, so it goes too. Destroying at
        // once means no old panel or manager is left when the new scene is built.
        engine::DestroyImmediate(levels->gameObject());
        StartScene();
        runner.RunFrames(1);
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream in(dir / AnalyticsManager::FileName);
        for (std::string line; std::getline(in, line);)
            if (line.find("player_level_up") != std::string::npos) out.push_back(line.substr(line.find("\"player_level\":")));
        return out;
    }
    // Texts come in the order the rows were spawned, and empty references are skipped.
    std::vector<std::string> ShownRewards() const {
        std::vector<std::string> out;
        for (const auto& e : panel->spawnedCurrencyRewardItems)
            if (e) out.push_back(e->rewardAmountLabel->text());
        return out;
    }
    std::vector<std::string> ShownTiles() const {
        std::vector<std::string> out;
        for (const auto& t : panel->spawnedItems)
            if (t) out.push_back(t->nameLabel->text());
        return out;
    }
    // The extra frames let the panel close or open the next waiting level before the caller looks
    // at it.
    void Claim() {
        panel->claimBasicRewardButton->Press();
        runner.RunFrames(3);
    }

    fs::path dir;
    engine::HeadlessRunner runner;
    Money* money = nullptr;
    Gems* gems = nullptr;
    PlayerLevelUpPanel* panel = nullptr;
    Inventory catalogue{"ShopInventory"};
    NewItemsManager* shop = nullptr;
    PlayerLevelManager* levels = nullptr;
};

TEST_F(PlayerLevelTest, TwoHundredSixtyExperienceGivesTwoLevelsAndOnePanelPerLevelEachPayingItsOwnRewards) {
    engine::PlayerPrefs::SetInt("PlayerLevel", 1);
    Restart();
    ASSERT_EQ(PlayerLevelManager::NextLevelExpThreshold, 100);
    // 260 less 100 reaches level 2 with 160 left; 160 less 150 reaches level 3 with 10 left. That
    // is short of the 200 for level 4, so the loop stops there.
    EXPECT_TRUE(levels->AddExpCheckPlayerLevelUp(260));
    EXPECT_EQ(PlayerLevelManager::PlayerLevel(), 3);
    EXPECT_EQ(PlayerLevelManager::PlayerExp(), 10);
    EXPECT_EQ(PlayerLevelManager::NextLevelExpThreshold, 200);
    // One call still reports every level passed, lowest first.
    EXPECT_EQ(Events(), (std::vector<std::string>{R"("player_level":2})", R"("player_level":3})"}));
    runner.RunFrames(3);

    // Level 2 first: both entries' items, only the first entry's rewards.
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->newLevelLabel->text(), "2");
    // Money is listed before gems, as in the first entry; the 999 of the second entry must not
    // show up.
    EXPECT_EQ(ShownRewards(), (std::vector<std::string>{"x30", "x1"}));
    EXPECT_EQ(ShownTiles().size(), 2u);
    Claim();
    // The player starts with 200, so 30 more makes 230. The 500 of level 3 then brings it to 730.
    EXPECT_EQ(money->GetMoney(), 230);
    EXPECT_EQ(gems->GetMoney(), 1);

    // Then level 3, which has no entry: the default rewards and no tiles; the old entries are gone.
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->newLevelLabel->text(), "3");
    EXPECT_EQ(ShownRewards(), (std::vector<std::string>{"x500", "x2"}));
    EXPECT_TRUE(ShownTiles().empty());
    // The helper reads only the panel's list, so the child count checks that the rows of level 2
    // have really left the scene.
    EXPECT_EQ(panel->currencyRewardsRoot->childCount(), 2);
    Claim();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(money->GetMoney(), 730);
    EXPECT_EQ(gems->GetMoney(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LifetimeMoney", 0), 730);
    // The key is removed with the last claim and is not kept as an empty list.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerLevelUpPanel::UnclaimedKey));
}

TEST_F(PlayerLevelTest, UnclaimedLevelsAreOfferedAgainAfterARestartAndPaidOnce) {
    runner.RunFrames(1);
    levels->AddExpCheckPlayerLevelUp(260);
    runner.RunFrames(3);
    Claim();  // level 2 paid
    ASSERT_EQ(panel->ShownLevel(), 3);
    // A level stays in the saved list while its panel is open and leaves it only when claimed.
    // That is why closing the game here loses nothing.
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(PlayerLevelUpPanel::UnclaimedKey));

    Restart();  // the game closed with level 3 on screen
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->newLevelLabel->text(), "3");
    EXPECT_EQ(ShownRewards(), (std::vector<std::string>{"x500", "x2"}));
    Claim();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(money->GetMoney(), 730);
    Restart();
    EXPECT_FALSE(panel->IsShown()) << "a claimed level is not offered again";
    EXPECT_EQ(money->GetMoney(), 730);
    EXPECT_EQ(Events().size(), 2u) << "player_level_up once per level, not again when re-offered";
}

TEST_F(PlayerLevelTest, ALevelGainedWhileAPanelIsOpenWaitsItsTurn) {
    runner.RunFrames(1);
    // Exactly 100 and then exactly 150 are given: meeting a threshold is enough, and each call
    // gains one level with nothing left over.
    levels->AddExpCheckPlayerLevelUp(100);
    levels->AddExpCheckPlayerLevelUp(150);
    runner.RunFrames(3);
    EXPECT_EQ(panel->ShownLevel(), 2);
    // The level on screen counts as pending too, so two are listed while one is shown.
    EXPECT_EQ(panel->Pending().size(), 2u);
    Claim();
    EXPECT_EQ(panel->ShownLevel(), 3);
}

TEST_F(PlayerLevelTest, DamagedUnclaimedListIsDroppedWithAWarning) {
    // The text breaks off inside the rewards array, as a half-written save would. The capture has
    // to exist before Restart because the list is read at start-up.
    engine::PlayerPrefs::SetString(PlayerLevelUpPanel::UnclaimedKey, "[{\"level\":2,\"rewards\":[");
    engine::LogCapture log;
    Restart();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unclaimed level-up rewards could not be read"));
    // Dropping the key keeps the same damaged text from being read at the next start.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerLevelUpPanel::UnclaimedKey));
}

TEST_F(PlayerLevelTest, NoExperienceBelowTheThresholdStillRebuildsTheShopAndRefreshesTheHud) {
    runner.RunFrames(1);
    // With the list emptied first, the four items found at the end can only come from a rebuild.
    // The table has five item rows, but shell_flat appears twice.
    shop->UnloadAllItemsAdded();
    const int before = HudRefresh::RequestCount();
    EXPECT_FALSE(levels->AddExpCheckPlayerLevelUp(0));
    EXPECT_GT(HudRefresh::RequestCount(), before);
    EXPECT_EQ(catalogue.Items().size(), 4u);
}

TEST_F(PlayerLevelTest, ShopListHoldsEachItemOnceSortedByTheLevelVisitedLast) {
    runner.RunFrames(1);
    const auto& items = catalogue.Items();
    ASSERT_EQ(items.size(), 4u);
    // Only the two ends are checked, since both items in the middle need level 2. Had shell_flat
    // kept its first level, 1, it would not be last.
    EXPECT_EQ(items[0]->id, "heater");
    EXPECT_EQ(items.back()->id, "shell_flat");
    EXPECT_EQ(ItemById("shell_flat")->RequiredLevel(), 4);
    EXPECT_EQ(ItemById("stone_small_round_gray")->RequiredLevel(), 2);
}

TEST_F(PlayerLevelTest, ThresholdsComeFromTheTableAndTheLastEntryPastIt) {
    const PlayerLevelData& data = levels->playerLevelData;
    struct Case {
        int level, threshold;
    };
    // Levels below the table use the first entry and levels above it use the last, so any level
    // number gives a usable threshold.
    for (const Case& c : {Case{-3, 50}, Case{0, 50}, Case{1, 50}, Case{3, 150}, Case{4, 200}, Case{5, 200}, Case{40, 200}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(data.GetLevelDefinition(c.level).expThreshold, c.threshold);
    }
    engine::PlayerPrefs::SetInt("PlayerLevel", 4);
    Restart();
    // From level 4 both steps cost the last entry's 200, so 400 lifts the player to level 6 with
    // nothing left.
    EXPECT_TRUE(levels->AddExpCheckPlayerLevelUp(400));
    EXPECT_EQ(PlayerLevelManager::PlayerLevel(), 6);
    EXPECT_EQ(PlayerLevelManager::PlayerExp(), 0);
}

TEST_F(PlayerLevelTest, ActionTableAndKeysLogTheirExactErrors) {
    engine::LogCapture log;
    const PlayerLevelData& data = levels->playerLevelData;
    EXPECT_EQ(data.GetExpByAction(ExpGainAction::LevelUpFish1To2), 20);
    EXPECT_EQ(data.GetExpByAction(ExpGainAction::LevelUpPlant2To3), 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The table has no row for this action. The default is also 20, the same number as the fish
    // row above, so only the logged error shows which of the two was returned.
    EXPECT_EQ(data.GetExpByAction(ExpGainAction::LevelUpFish2To3), 20);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Missing exp gain data for action LevelUpFish2To3, returning default exp value"));
    // Keys are matched by exact case. An unknown key logs an error and falls back to the first
    // fish action.
    EXPECT_EQ(PlayerLevelData::ActionKeyToExpGainAction("Fish_level_up_1_2"), ExpGainAction::LevelUpFish1To2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Action key Fish_level_up_1_2 not supported, add here if it's required"));
    // A key can be turned into an action even though this table gives it no experience row.
    EXPECT_EQ(PlayerLevelData::ActionKeyToExpGainAction("plant_level_up_1_2"), ExpGainAction::LevelUpPlant1To2);
}

TEST_F(PlayerLevelTest, AZeroThresholdCannotHangTheGame) {
    PlayerLevelTable broken;
    broken.levelData = {{1, 0}, {2, 0}};
    levels->LoadFrom(broken);
    engine::LogCapture log;
    // From level 1, the free step reaches level 2 and the 3 points then buy levels 3, 4 and 5 at
    // one point each. Without the minimum of 1, experience would never shrink and the loop would
    // not end.
    PlayerLevelManager::NextLevelExpThreshold = 0;
    EXPECT_TRUE(levels->AddExpCheckPlayerLevelUp(3));
    // The first step costs the stale 0, every later one the guarded 1.
    EXPECT_EQ(PlayerLevelManager::PlayerLevel(), 5);
    EXPECT_EQ(PlayerLevelManager::PlayerExp(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no positive experience threshold"));
}

TEST_F(PlayerLevelTest, DoubledClaimPaysTwiceEveryReward) {
    runner.RunFrames(1);
    levels->AddExpCheckPlayerLevelUp(100);
    runner.RunFrames(3);
    EXPECT_TRUE(panel->claimAdRewardButton->IsInteractable()) << "offered until a tap finds no video";
    // Called directly, with no video involved: 200 plus twice 30 makes 260, and twice 1 gem makes
    // 2.
    panel->ClaimRvReward();
    EXPECT_EQ(money->GetMoney(), 260);
    EXPECT_EQ(gems->GetMoney(), 2);
}

TEST_F(PlayerLevelTest, TheAdClaimPaysDoubleOnlyForAWatchedVideo) {
    using Outcome = ScriptedAdNetwork::Outcome;
    struct Case {
        Outcome outcome;
        int moneyGained, gemsGained;
        bool stillShown;
        bool adButtonBack;
    };
    // A finished video pays twice the 50 and 5 and closes the panel. Every other outcome pays
    // nothing and leaves it open; only with no video available does the button stay off after the
    // tap. The last column is read only while the panel is open.
    const Case cases[] = {
        {Outcome::Completed, 100, 10, false, true},
        {Outcome::Skipped, 0, 0, true, true},
        {Outcome::ClosedEarly, 0, 0, true, true},
        {Outcome::Failed, 0, 0, true, true},
        {Outcome::NeverReady, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ScriptedAdNetwork::OutcomeName(c.outcome));
        ScriptedAdNetwork& net = AdsManager::Instance().UseScripted();
        // The outcome is set before the network starts and loads, so the load already follows it.
        net.outcome = c.outcome;
        AdsManager::Instance().Initialize();
        AdsManager::Instance().LoadRewardedAd();
        runner.RunFrames(1);
        const int money0 = money->GetMoney(), gems0 = gems->GetMoney();
        // Opens the panel without any experience gain, so the rewards are known and the player's
        // level stays as it is.
        panel->Show(2, {}, {{M, 50}, {G, 5}});
        runner.RunFrames(1);
        ASSERT_TRUE(panel->claimAdRewardButton->IsInteractable());
        // The scripted video answers during the press, so balances are checked with no frame in
        // between.
        panel->claimAdRewardButton->Press();
        EXPECT_EQ(money->GetMoney() - money0, c.moneyGained);
        EXPECT_EQ(gems->GetMoney() - gems0, c.gemsGained);
        EXPECT_EQ(panel->IsShown(), c.stillShown);
        if (c.stillShown) {
            EXPECT_EQ(panel->claimAdRewardButton->IsInteractable(), c.adButtonBack);
            // Whatever the video did, the plain claim still pays the level's own rewards.
            panel->claimBasicRewardButton->Press();
            // Still measured from before the video: exactly 50 in total shows that the failed
            // attempt added nothing.
            EXPECT_EQ(money->GetMoney() - money0, 50);
            EXPECT_EQ(gems->GetMoney() - gems0, 5);
        }
        EXPECT_FALSE(panel->IsShown());
    }
}

}  // namespace
}  // namespace game
