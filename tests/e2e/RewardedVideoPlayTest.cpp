// Rewarded videos through the program, with each --ad-video outcome: a fresh game in developer mode
// reaches level 2, tries the level-up panel's video claim (then the plain claim if the panel is still
// open) and the HUD's video button; the store holds exactly what each outcome pays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/PrefStore.h"
#include "game/data/GameData.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

TEST(RewardedVideoPlay, EachOutcomePaysExactlyWhatAWatchedVideoEarns) {
    const game::PlayerLevelTable& table = game::GameData::Shared().PlayerLevels();
    int levelMoney = 0, levelGems = 0;
    bool levelTwoListed = false;
    for (const game::LevelUnlocks& u : table.itemsByLevelData) {
        if (u.level != 2 || levelTwoListed) continue;
        levelTwoListed = true;
        for (const game::CurrencyReward& r : u.currencyRewards)
            (r.currencyType == game::RewardCurrencyType::Money ? levelMoney : levelGems) += r.amount;
    }
    ASSERT_TRUE(levelTwoListed);
    ASSERT_GT(table.levelData.size(), 2u);
    ASSERT_LE(table.levelData[1].expThreshold, 100);
    ASSERT_GT(table.levelData[1].expThreshold + table.levelData[2].expThreshold, 100) << "two taps give one level";

    struct Case {
        const char* outcome;
        int multiplier;   // of the level's rewards: 2 after a watched video, 1 from the plain claim
        int videoButton;  // what the HUD's button paid
    };
    const Case cases[] = {{"completed", 2, 10}, {"closed-early", 1, 0}, {"skipped", 1, 0}, {"never-ready", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        const std::string dir = e2e::FreshDataDir(std::string("rewarded-") + c.outcome);
        const std::string script =
            "wait 60\n"
            "tap-widget ConsentScreen/ConsentBackground/ConsentPanel/AgeRow/AgeSwitch\nwait 10\n"
            "tap-widget ConsentScreen/ConsentBackground/ConsentPanel/AcceptButton\nwait 300\n"
            "key F2\nwait 5\ntap-text +50 exp\ntap-text +50 exp\nkey F2\nwait 30\n"
            "tap-widget PlayerLevelUpPanel/Panel/ClaimAdButton\nwait 30\n" +
            // Still open after a video that paid nothing: the plain claim.
            std::string(c.multiplier == 1 ? "tap-widget PlayerLevelUpPanel/Panel/ClaimButton\nwait 30\n" : "") +
            // The rating question that follows a level-up, then the HUD's button.
            "wait 90\ntap-widget RatingPrompt/Panel/NotNow\nwait 30\ntap-widget HUD/VideoButton\nwait 30\nquit\n";
        const e2e::ScriptRun run = e2e::PlayScript(dir, script, true, c.outcome);
        ASSERT_EQ(run.code, 0) << run.errors;

        std::string error;
        auto store = engine::PrefStore::OpenReadOnly(fs::path(dir) / engine::PrefStore::FileName, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("PlayerLevel", -1), 2);
        EXPECT_EQ(store->GetInt("Money", -1), 200 + c.multiplier * levelMoney + c.videoButton);
        EXPECT_EQ(store->GetInt("Gems", 0), c.multiplier * levelGems);
        EXPECT_FALSE(store->HasKey("UnclaimedPlayerLevelUps"));
    }
}

}  // namespace
