// The local event log: nothing before it is initialised (and nothing kept for later), one JSON
// line per event in call order afterwards, and a folder it cannot write leaves it off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Empties the folder before handing it out. The log appends to an existing file, so lines left by
// an earlier run would otherwise turn up in the exact comparisons below.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("aq-analytics-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsManager, EventsBeforeInitialisationAreDroppedAndNeverSentLater) {
    const fs::path dir = FreshFolder("before");
    // The shared manager is used as it arrives, without a Reset, so the next expectation needs it
    // to be uninitialised at this point.
    AnalyticsManager& analytics = AnalyticsManager::Shared();
    EXPECT_FALSE(analytics.WasInitialized());
    analytics.LogMoneyProgress(150, 200);
    analytics.LogPlayerLevelUp(2);
    EXPECT_FALSE(fs::exists(dir / AnalyticsManager::FileName));

    // A fixed clock makes the time text predictable. The 42 milliseconds are written as three
    // digits, ".042Z".
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 12, 24, 9, 5, 3, 42));
    analytics.Initialize(dir);
    ASSERT_TRUE(analytics.WasInitialized());
    // One call writes two events, the current amount (5) first and the lifetime amount (7) second.
    // Those two being the whole file also proves that the money and level events above were not
    // queued.
    analytics.LogPearlsProgress(5, 7);
    EXPECT_EQ(Lines(dir / AnalyticsManager::FileName),
              (std::vector<std::string>{
                  R"({"time":"2026-12-24T09:05:03.042Z","event":"player_pearl_now","value":5})",
                  R"({"time":"2026-12-24T09:05:03.042Z","event":"player_pearl_lifetime","value":7})"}));
}

TEST(AnalyticsManager, WritesEveryEventAsOneLineInCallOrderAndAppendsAcrossRuns) {
    const fs::path dir = FreshFolder("order");
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 1, 2, 3, 4, 5));
    AnalyticsManager& analytics = AnalyticsManager::Shared();
    analytics.Initialize(dir);
    analytics.LogMoneyProgress(230, 430);
    analytics.LogPlayerLevelUp(3);
    // A later run of the game adds to the same file.
    analytics.Reset();
    analytics.Initialize(dir);
    // The quotes inside the event name must come out escaped, so that the line stays valid JSON.
    // The negative value is written as a plain number.
    analytics.LogEvent("custom \"quoted\"", "n", -4);

    // With zero milliseconds the time has no fraction at all, unlike the ".042Z" in the test
    // above.
    const std::string t = R"({"time":"2026-01-02T03:04:05Z",)";
    EXPECT_EQ(Lines(dir / AnalyticsManager::FileName),
              (std::vector<std::string>{t + R"("event":"player_money_now","value":230})",
                                        t + R"("event":"player_money_lifetime","value":430})",
                                        t + R"("event":"player_level_up","player_level":3})",
                                        t + R"("event":"custom \"quoted\"","n":-4})"}));
}

TEST(AnalyticsManager, StaysOffWithANamedErrorWhenTheFolderIsMissingOrUnwritable) {
    struct Case {
        const char* name;
        fs::path folder;
        const char* status;
    };
    // A regular file used as the folder: no log file can be created beneath it, whatever rights
    // the user running the test has.
    const fs::path notAFolder = FreshFolder("file") / "plain-file";
    std::ofstream(notAFolder) << "x";
    for (const Case& c : {Case{"no data folder", fs::path(), "UnavailableNoDataFolder"},
                          Case{"folder is a file", notAFolder, "UnavailableCannotWrite"}}) {
        SCOPED_TRACE(c.name);
        AnalyticsManager& analytics = AnalyticsManager::Shared();
        // The manager is shared between cases and tests, so an earlier successful start has to be
        // cleared before a failing one can be observed.
        analytics.Reset();
        engine::LogCapture log;
        analytics.Initialize(c.folder);
        EXPECT_FALSE(analytics.WasInitialized());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                            std::string("Could not resolve all analytics dependencies: ") + c.status));
        analytics.LogPlayerLevelUp(4);  // dropped without a further line
        // The count covers both the failed start and the dropped event, so exactly one error means
        // that the event added none.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
}

}  // namespace
}  // namespace game
