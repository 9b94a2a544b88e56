// Scripted play through the program itself: a fresh game in developer mode gains two levels from
// the developer panel, both level-up panels are claimed, and the store and the analytics log hold
// exactly what the level table's rewards say, in order. Bad scripts stop with their line number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/aquarium/GameApp.h"
#include "app/aquarium/InputScript.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PrefStore.h"
#include "game/data/GameData.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

// Scripts here play in developer mode unless a case says otherwise.
e2e::ScriptRun Play(const std::string& dir, const std::string& script, bool developer = true) {
    return e2e::PlayScript(dir, script, developer);
}

// The consent screen of a fresh game: confirm the age, accept, and let the game scene open.
const std::string kAcceptConsent =
    "wait 60\n"
    "tap-widget ConsentScreen/ConsentBackground/ConsentPanel/AgeRow/AgeSwitch\nwait 10\n"
    "tap-widget ConsentScreen/ConsentBackground/ConsentPanel/AcceptButton\nwait 300\n";

// What reaching `level` pays: its first entry's rewards, else the defaults.
std::vector<game::CurrencyReward> RewardsFor(int level) {
    // An entry that matches but lists no rewards pays nothing. The defaults are only for a level
    // that has no entry at all.
    const game::PlayerLevelTable& t = game::GameData::Shared().PlayerLevels();
    for (const game::LevelUnlocks& u : t.itemsByLevelData)
        if (u.level == level) return u.currencyRewards;
    return t.defaultCurrencyRewards;
}

TEST(ScriptedPlay, TwoLevelsFromTheDeveloperPanelAreClaimedAndPaidExactly) {
    const std::string dir = e2e::FreshDataDir("scripted-levels");
    const game::PlayerLevelTable& table = game::GameData::Shared().PlayerLevels();
    // The sum below reads indices 1 and 2, so a shorter table has to stop the test here.
    ASSERT_GE(table.levelData.size(), 3u);
    // Experience in steps of 50 until levels 2 and 3 are both reached.
    const int needed = table.levelData[1].expThreshold + table.levelData[2].expThreshold;
    // The thresholds are added together because each level uses up its own experience; what is
    // left over is checked in the store at the end.
    std::string script = "# fresh game, developer mode\n" + kAcceptConsent + "key F2\nwait 5\n";
    int steps = 0;
    // Rounds up to whole taps: if 120 were needed, exp would run 0, 50, 100, giving 3 taps and 150
    // experience, with 30 left over.
    for (int exp = 0; exp < needed; exp += 50, ++steps) script += "tap-text +50 exp\n";
    // The second F2 closes the developer panel before the claims. Both claims tap the same path,
    // since the panel for level 3 takes the place of the one for level 2.
    script += "key F2\nwait 30\n"
              "tap-widget PlayerLevelUpPanel/Panel/ClaimButton\nwait 30\n"
              "tap-widget PlayerLevelUpPanel/Panel/ClaimButton\nwait 30\n"
              "dump-ui " + (fs::path(dir) / "ui.json").string() + "\nquit\n";
    const e2e::ScriptRun run = Play(dir, script);
    ASSERT_EQ(run.code, 0) << run.errors;

    // A fresh game starts with 200 money and no gems, and the lifetime total counts that starting
    // money too.
    int money = 200, gems = 0;
    // Both levels are gained before the first claim, so their two events come ahead of any reward
    // event.
    std::vector<std::string> expected = {"player_level_up player_level 2", "player_level_up player_level 3"};
    for (int level : {2, 3}) {
        for (const game::CurrencyReward& r : RewardsFor(level)) {
            if (r.currencyType == game::RewardCurrencyType::Money) {
                money += r.amount;
                // Nothing is spent in this run, so the current and the lifetime value stay equal
                // after each reward.
                expected.push_back("player_money_now value " + std::to_string(money));
                expected.push_back("player_money_lifetime value " + std::to_string(money));
            } else {
                gems += r.amount;
                expected.push_back("player_pearl_now value " + std::to_string(gems));
                expected.push_back("player_pearl_lifetime value " + std::to_string(gems));
            }
        }
    }
    std::string error;
    auto store = engine::PrefStore::OpenReadOnly(fs::path(dir) / engine::PrefStore::FileName, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("PlayerLevel", -1), 3);
    // Fewer than 50 points can be left over, and the level check above holds only while that is
    // too little for level 4.
    EXPECT_EQ(store->GetInt("PlayerExperience", -1), steps * 50 - needed);
    EXPECT_EQ(store->GetInt("Money", -1), money);
    EXPECT_EQ(store->GetInt("LifetimeMoney", -1), money);
    EXPECT_EQ(store->GetInt("Gems", -1), gems);
    EXPECT_EQ(store->GetInt("LifetimeGems", -1), gems);
    EXPECT_FALSE(store->HasKey("UnclaimedPlayerLevelUps")) << "both panels were claimed";

    std::vector<std::string> events;
    std::ifstream log(fs::path(dir) / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) {
        // {"time":"...","event":"NAME","PARAM":VALUE}
        const size_t e = line.find("\"event\":\"") + 9;
        const size_t eEnd = line.find('"', e);
        const size_t p = line.find('"', eEnd + 2) + 1;
        const size_t pEnd = line.find('"', p);
        events.push_back(line.substr(e, eEnd - e) + " " + line.substr(p, pEnd - p) + " " +
                         line.substr(pEnd + 2, line.size() - pEnd - 3));
    }
    // Compares whole lists, so an extra, missing or reordered event fails as well.
    EXPECT_EQ(events, expected);

    std::ifstream ui(fs::path(dir) / "ui.json");
    std::string dump((std::istreambuf_iterator<char>(ui)), std::istreambuf_iterator<char>());
    // Matches the raw text of the dump, so it relies on "text" following "path" directly, with no
    // spaces between.
    EXPECT_NE(dump.find("\"path\":\"HUD/PlayerLevel/Badge/Level\",\"text\":\"3\""), std::string::npos);
    EXPECT_EQ(dump.find("\"path\":\"PlayerLevelUpPanel\""), std::string::npos) << "no panel left open";
}

TEST(ScriptedPlay, WithoutDeveloperModeThePanelNeverOpens) {
    const std::string dir = e2e::FreshDataDir("scripted-no-dev");
    const e2e::ScriptRun run = Play(dir, kAcceptConsent + "key F2\nwait 5\ntap-text +50 exp\n", false);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.errors.find("line 8: no active, pressable widget shows +50 exp"), std::string::npos) << run.errors;
}

TEST(ScriptedPlay, BadLinesStopTheRunWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 2\n# note\njump 3\n", "line 3: unknown command 'jump'"},
        {"tap 10 ten\n", "line 1: 'ten' is not a number"},
        {"wait 1.5\n", "line 1: wait needs a whole number of frames"},
        {"drag 1 2 3\n", "line 1: drag takes 5 number(s), not 3"},
        {"key NoSuchKey\n", "line 1: unknown key 'NoSuchKey'"},
        {"wait 5\ntap-widget HUD/Nowhere\n", "line 2: no active widget at HUD/Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const e2e::ScriptRun run = Play(e2e::FreshDataDir("scripted-bad"), c.script, false);
        EXPECT_NE(run.code, 0);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(ScriptedPlay, ParsingKeepsTheTypedTextAndSkipsComments) {
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(app::InputScript::Parse("# title\n\ntext  two spaces # kept\n  wait 3  \ntap-text Sell\n", script, error)) << error;
    ASSERT_EQ(script.Commands().size(), 3u);
    // Only the single space after the command is dropped; the second one stays, and a # inside the
    // text starts no comment.
    EXPECT_EQ(script.Commands()[0].text, " two spaces # kept");
    // The title and the blank line yield no command but still count as lines.
    EXPECT_EQ(script.Commands()[0].line, 3);
    EXPECT_EQ(script.Commands()[1].numbers, std::vector<float>{3.0f});
    EXPECT_EQ(script.Commands()[2].text, "Sell");
}

}  // namespace
