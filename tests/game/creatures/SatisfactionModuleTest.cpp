// Growth of a creature: contributions, ticks, caps, level-ups and the save string.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/creatures/SatisfactionModule.h"

namespace game {
namespace {

using Module = SatisfactionModule;
using C = SatisfactionModule::SatisfactionCondition;
using Sources = SatisfactionModule::SatisfactionSources;

// Checks how a creature's satisfaction grows: conditions give a rate per minute, one-second ticks
// add a sixtieth of it to a running total, and the total waits at the next level's requirement
// until a level-up is performed. The helpers build a level table, attach it to a module and supply
// condition readings that are all met or all missed. A step first refreshes the rate and then
// spends its time on the countdown to the next tick, so a zero-length step is enough to set the
// rate. The save tests cover level, total and countdown, the three values that survive a round
// trip.
std::vector<LevelUpData> Table(std::initializer_list<int> steps) {
    std::vector<LevelUpData> rows;
    int level = 1;
    for (int step : steps) {
        LevelUpData row;
        row.level = level++;
        row.requiredSatisfaction = step;
        rows.push_back(row);
    }
    LevelTable::RecalculateTotals(rows);
    return rows;
}

// Five conditions worth at most one point each, which is where the top rate of 5 per minute comes
// from.
Module FishModule() { return Module({C::Decorations, C::Hunger, C::Plants, C::Temperature, C::FishCount}); }

// The table is handed over by address, so the caller has to keep it alive while the module is in
// use. Its totals must be computed already, as Table does before returning.
void Configure(Module& m, const std::vector<LevelUpData>& table) {
    m.Initialize({LevelTable::MaxSatisfaction(table), LevelTable::MaxLevel(table), &table});
}

// Every fish condition met: 5 points per minute.
Sources AllMet() { return Sources(100, 100, 3, 1, 5, 2, 1, 4, 4, 2, 6, 24, 20, 28); }
// Nothing met: empty stomach, everything out of range.
Sources NoneMet() { return Sources(100, 0, 0, 1, 5, 0, 1, 4, 1, 2, 6, 10, 20, 28); }
// Sources takes the capacity before the level, the reverse of this helper: Hunger(25, 100) is a
// stomach one quarter full. The zeros are fillers for the other conditions, so use the result for
// hunger alone.
Sources Hunger(float level, float capacity) { return Sources(capacity, level, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

class SatisfactionTest : public ::testing::Test {
protected:
    // Steps are what each level costs on its own; totals are cumulative, so level 3 needs 100 +
    // 200 = 300.
    std::vector<LevelUpData> table = Table({0, 100, 200});  // totals 0, 100, 300
};

TEST_F(SatisfactionTest, FreshModule) {
    Module m = FishModule();
    EXPECT_EQ(m.Level(), 1);
    EXPECT_EQ(m.GetTotalSatisfaction(), 0.0f);
    EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 1.0f);
    EXPECT_EQ(m.MaxSatisfactionIncrease, 5);
    EXPECT_TRUE(m.GetData().SatisfactionByCondition.empty());
    EXPECT_EQ(Module({C::Temperature}).MaxSatisfactionIncrease, 1);
}

TEST_F(SatisfactionTest, GrowsToTheRequirementWaitsThereAndContinuesAfterLevelUp) {
    Module m = FishModule();
    Configure(m, table);
    int ticks = 0;
    // The limit of 5000 ends the loop if growth ever stalls, and the tick check below then fails
    // instead of the test hanging.
    while (m.GetTotalSatisfaction() < 100.0f && ticks < 5000) {
        m.RecalculateSatisfaction(1.0f, AllMet(), false);
        ++ticks;
    }
    EXPECT_EQ(m.GetSatisfactionIncrease(), 5.0f);
    // 5 points a minute is 1/12 a second, so 100 points take 1200 ticks. The margin of 3 allows
    // for rounding in the repeated float additions.
    EXPECT_NEAR(ticks, 1200, 3);
    // Awaiting level-up: the total stays exactly at the requirement.
    for (int i = 0; i < 500; ++i) m.RecalculateSatisfaction(1.0f, AllMet(), false);
    EXPECT_EQ(m.GetTotalSatisfaction(), 100.0f);
    EXPECT_TRUE(m.CanLevelUp());
    EXPECT_EQ(m.GetCurrentLevelSatisfaction(), 100.0f);
    EXPECT_EQ(m.GetNextLevelSatisfactionRequirement(), 100.0f);

    m.PerformLevelUp();
    EXPECT_EQ(m.Level(), 2);
    EXPECT_FALSE(m.CanLevelUp());
    // Progress within a level is the total minus that level's starting total: 100 - 100 = 0. The
    // total itself is not reset.
    EXPECT_EQ(m.GetCurrentLevelSatisfaction(), 0.0f);
    EXPECT_EQ(m.GetNextLevelSatisfactionRequirement(), 200.0f);
    EXPECT_EQ(m.GetNextLevelTotalSatisfactionRequirement(), 300.0f);
    // Twelve seconds at 1/12 a second add one point, which shows that growth resumes after the
    // level-up.
    m.RecalculateSatisfaction(12.0f, AllMet(), false);
    EXPECT_NEAR(m.GetTotalSatisfaction(), 101.0f, 1e-3f);  // the total is cumulative
}

TEST_F(SatisfactionTest, TopLevelUpdatesTheRateButNothingElse) {
    Module m = FishModule();
    Configure(m, table);
    // The countdown of 0.5 is there to be left alone: a ten-second step would change it if ticks
    // still ran at the top level.
    m.FromJson(R"({"CurrentLevel":3,"TotalSatisfaction":300.0,"NextSatisfactionIncreaseTime":0.5})");
    ASSERT_TRUE(m.IsMaxLevel());
    m.RecalculateSatisfaction(10.0f, AllMet(), false);
    EXPECT_EQ(m.GetSatisfactionIncrease(), 5.0f);
    EXPECT_EQ(m.GetTotalSatisfaction(), 300.0f);
    EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 0.5f);
    EXPECT_FALSE(m.CanLevelUp());
    m.RecalculateSatisfaction(10.0f, NoneMet(), false);
    EXPECT_EQ(m.GetSatisfactionIncrease(), 0.0f);
    // At the top the displays measure against the last step.
    EXPECT_EQ(m.GetNextLevelTotalSatisfactionRequirement(), 300.0f);
    // Level 2 starts at a total of 100, so 300 - 100 = 200, the full size of the last step.
    EXPECT_EQ(m.GetCurrentLevelSatisfaction(), 200.0f);

    engine::LogCapture log;
    m.PerformLevelUp();
    EXPECT_EQ(m.Level(), 3);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Operation can't be finished, LevelUp is not available yet!"));
}

TEST_F(SatisfactionTest, LevelUpBeforeTheRequirementIsRefused) {
    Module m = FishModule();
    Configure(m, table);
    // One minute earns about 5 of the 100 points, so the refusal is tested with some progress made
    // and not on an untouched module.
    m.RecalculateSatisfaction(60.0f, AllMet(), false);
    engine::LogCapture log;
    m.PerformLevelUp();
    EXPECT_EQ(m.Level(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Operation can't be finished, LevelUp is not available yet!"));
}

// Time left over from a short step must count towards the next tick, otherwise frames shorter than
// a second would add nothing.
TEST_F(SatisfactionTest, ShortStepsCarryTheirRemainder) {
    Module m = FishModule();
    Configure(m, table);
    const float perTick = 5.0f / 60.0f;
    m.RecalculateSatisfaction(0.4f, AllMet(), false);
    m.RecalculateSatisfaction(0.4f, AllMet(), false);
    EXPECT_EQ(m.GetTotalSatisfaction(), 0.0f);
    m.RecalculateSatisfaction(0.4f, AllMet(), false);
    EXPECT_FLOAT_EQ(m.GetTotalSatisfaction(), perTick);  // exactly one tick, at the third call
    // The countdown runs 1.0, 0.6, 0.2, then -0.2; the tick adds one second back and leaves 0.8.
    EXPECT_NEAR(m.GetData().NextSatisfactionIncreaseTime, 0.8f, 1e-5f);
}

TEST_F(SatisfactionTest, OneLongStepRunsEveryTickInIt) {
    Module m = FishModule();
    Configure(m, table);
    // Ticks fall at 1, 2 and 3 seconds, and the remaining half second comes off the next
    // countdown. A long frame therefore earns the same as many short ones.
    m.RecalculateSatisfaction(3.5f, AllMet(), false);
    EXPECT_FLOAT_EQ(m.GetTotalSatisfaction(), 3 * (5.0f / 60.0f));
    EXPECT_FLOAT_EQ(m.GetData().NextSatisfactionIncreaseTime, 0.5f);
}

// In bad condition the countdown goes on and starts again, but the tick's gain is dropped. Time
// spent this way is not stored up for later.
TEST_F(SatisfactionTest, BadConditionTicksWithoutGain) {
    Module m = FishModule();
    Configure(m, table);
    m.RecalculateSatisfaction(0.5f, AllMet(), true);
    m.RecalculateSatisfaction(0.5f, AllMet(), true);  // the tick happens here
    EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 1.0f);
    EXPECT_EQ(m.GetTotalSatisfaction(), 0.0f);
    EXPECT_EQ(m.GetSatisfactionIncrease(), 5.0f);  // the shown rate reflects the conditions
    m.RecalculateSatisfaction(1.0f, AllMet(), false);
    EXPECT_GT(m.GetTotalSatisfaction(), 0.0f);
}

TEST(SatisfactionHunger, FillIsRoundedUpToQuarters) {
    struct Row {
        float fill;
        float expected;
    };
    // The fill is multiplied by four, rounded up and divided again: 0.26 becomes 1.04, then 2,
    // then 0.5. Overfull and negative stomachs are held to 1 and 0.
    for (Row r : {Row{0, 0}, Row{0.01f, 0.25f}, Row{0.25f, 0.25f}, Row{0.26f, 0.5f}, Row{0.75f, 0.75f}, Row{0.76f, 1},
                  Row{1, 1}, Row{1.5f, 1}, Row{-0.2f, 0}}) {
        // Exact comparison is fine because quarters have an exact float form. The same fills are
        // repeated with a capacity of 30 to show that the ratio counts, not the amount of food.
        EXPECT_EQ(Module::GetSatisfactionByHunger(Hunger(r.fill * 100.0f, 100.0f)), r.expected) << r.fill;
        EXPECT_EQ(Module::GetSatisfactionByHunger(Hunger(r.fill * 30.0f, 30.0f)), r.expected) << r.fill << " of 30";
    }
    // A stomach of zero capacity gives nothing rather than a NaN that would spread into the total.
    EXPECT_EQ(Module::GetSatisfactionByHunger(Hunger(0, 0)), 0.0f);
}

TEST(SatisfactionRanges, BoundsAreInclusive) {
    // decorations 2..4, plants 1..3, fish 2..5, temperature 20..26
    auto at = [](int d, int p, int f, float t) { return Sources(10, 10, d, 2, 4, p, 1, 3, f, 2, 5, t, 20, 26); };
    struct Row {
        int d, p, f;
        float t;
        int dec, pl, fi, te;
    };
    // The rows sit on the lower bounds, on the upper bounds, just below and just above, so an
    // exclusive comparison on either side would fail.
    for (Row r : {Row{2, 1, 2, 20, 1, 1, 1, 1}, Row{4, 3, 5, 26, 1, 1, 1, 1}, Row{1, 0, 1, 19, 0, 0, 0, 0},
                  Row{5, 4, 6, 27, 0, 0, 0, 0}}) {
        Sources s = at(r.d, r.p, r.f, r.t);
        EXPECT_EQ(Module::GetSatisfactionByDecorations(s), r.dec) << r.d;
        EXPECT_EQ(Module::GetSatisfactionByPlants(s), r.pl) << r.p;
        EXPECT_EQ(Module::GetSatisfactionByFishCount(s), r.fi) << r.f;
        EXPECT_EQ(Module::GetSatisfactionByTemperature(s), r.te) << r.t;
    }
}

TEST(SatisfactionConditions, PerConditionValuesAndUnsupportedOnes) {
    // None has no rule for a contribution. It must be reported and count as zero without stopping
    // the temperature from being evaluated.
    Module m({C::Temperature, C::None});
    std::vector<LevelUpData> table = Table({0, 10});
    Configure(m, table);
    engine::LogCapture log;
    m.RecalculateSatisfaction(0.1f, AllMet(), false);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Unsupported satisfaction condition None"));
    EXPECT_EQ(m.GetSatisfactionIncrease(), 1.0f);
    EXPECT_EQ(m.GetSatisfactionByCondition(C::Temperature), 1.0f);
    EXPECT_EQ(m.GetSatisfactionByCondition(C::Hunger), 0.0f);  // not evaluated by this creature
    EXPECT_FALSE(m.GetData().SatisfactionByCondition.Has(C::Hunger));

    log.Clear();
    // This overload works directly from the given sources. A value outside the enum has no name,
    // so the log shows its number.
    EXPECT_EQ(m.GetSatisfactionByCondition(static_cast<C>(42), AllMet()), 0.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Unsupported satisfaction condition 42"));

    // The stored contributions follow the latest conditions.
    m.RecalculateSatisfaction(0.1f, NoneMet(), false);
    EXPECT_EQ(m.GetSatisfactionByCondition(C::Temperature), 0.0f);
    EXPECT_EQ(m.GetSatisfactionIncrease(), 0.0f);
}

// The estimate is the countdown to the next tick plus one second for each tick after it, rounded
// up. Without a rate there is no estimate, and -1 stands for that.
TEST_F(SatisfactionTest, SecondsToLevelUp) {
    Module m = FishModule();
    Configure(m, table);
    EXPECT_EQ(m.SecondsToLevelUp(), -1);  // no rate computed yet
    // A step of zero seconds sets the rate while leaving the total and countdown as they were, so
    // the following estimates start from known values.
    m.RecalculateSatisfaction(0.0f, NoneMet(), false);
    EXPECT_EQ(m.SecondsToLevelUp(), -1);
    m.RecalculateSatisfaction(0.0f, AllMet(), false);
    EXPECT_EQ(m.SecondsToLevelUp(), 1200);  // 100 points at 1/12 a second
    m.RecalculateSatisfaction(0.25f, AllMet(), false);
    EXPECT_EQ(m.SecondsToLevelUp(), 1200);  // ceiling of 1199 + 0.75

    m.FromJson(R"({"CurrentLevel":1,"TotalSatisfaction":100.0,"NextSatisfactionIncreaseTime":0.3})");
    m.RecalculateSatisfaction(0.0f, AllMet(), false);
    EXPECT_EQ(m.SecondsToLevelUp(), 1);  // requirement reached: ceiling of the countdown
}

TEST_F(SatisfactionTest, SkipGrantsSecondsAtTheCurrentRateUpToTheRequirement) {
    Module m = FishModule();
    Configure(m, table);
    // The bad condition flag is set here while the rate is still recorded as 5, and the skip works
    // from that rate.
    m.RecalculateSatisfaction(0.0f, AllMet(), true);
    m.SkipSatisfactionGeneration(600);  // bad condition does not matter here
    // 600 seconds at 1/12 a second are 50 points, granted in one go without touching the tick
    // countdown.
    EXPECT_FLOAT_EQ(m.GetTotalSatisfaction(), 50.0f);
    EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 1.0f);
    // 1800 seconds are worth 150 points and would bring the total to 200; the requirement of 100
    // cuts it off, so a skip cannot pass a level-up.
    m.SkipSatisfactionGeneration(1800);
    EXPECT_EQ(m.GetTotalSatisfaction(), 100.0f);
}

// With one row the first level is also the last, and there is no earlier step to subtract.
// Progress is therefore the whole total, 12.5 of 40.
TEST_F(SatisfactionTest, SingleLevelTableMeasuresTheWholeTotal) {
    std::vector<LevelUpData> one = Table({40});
    Module m({C::Temperature});
    Configure(m, one);
    EXPECT_TRUE(m.IsMaxLevel());
    m.FromJson(R"({"CurrentLevel":1,"TotalSatisfaction":12.5})");
    EXPECT_EQ(m.GetCurrentLevelSatisfaction(), 12.5f);
    EXPECT_EQ(m.GetNextLevelTotalSatisfactionRequirement(), 40.0f);
    EXPECT_FALSE(m.CanLevelUp());
}

TEST_F(SatisfactionTest, HugeOrInvalidStepsEndAndKeepTheStateSound) {
    Module m = FishModule();
    Configure(m, table);
    // Subtracting one second from a float this large does not change it, so a plain tick loop
    // would not end. The result must be what endless growth leads to: the requirement, with a
    // fresh countdown.
    m.RecalculateSatisfaction(1e30f, AllMet(), false);  // would never finish tick by tick
    EXPECT_EQ(m.GetTotalSatisfaction(), 100.0f);
    EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 1.0f);

    Module n = FishModule();
    Configure(n, table);
    engine::LogCapture log;
    // Neither NaN nor infinity can be used as a duration. Each is logged once and leaves total and
    // countdown alone, though the rate is still refreshed from the conditions.
    n.RecalculateSatisfaction(std::numeric_limits<float>::quiet_NaN(), AllMet(), false);
    n.RecalculateSatisfaction(std::numeric_limits<float>::infinity(), AllMet(), false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(n.GetData().NextSatisfactionIncreaseTime, 1.0f);
    EXPECT_EQ(n.GetTotalSatisfaction(), 0.0f);
    EXPECT_EQ(n.GetSatisfactionIncrease(), 5.0f);
}

TEST(SatisfactionSave, FreshAndProgressedStrings) {
    Module m = FishModule();
    // The exact text matters, including member order and the .0 on whole floats, because it is the
    // saved form.
    EXPECT_EQ(m.ToJson(), R"({"CurrentLevel":1,"TotalSatisfaction":0.0,"NextSatisfactionIncreaseTime":1.0})");
    m.FromJson(R"({"CurrentLevel":2,"TotalSatisfaction":150.0,"NextSatisfactionIncreaseTime":0.25})");
    EXPECT_EQ(m.ToJson(), R"({"CurrentLevel":2,"TotalSatisfaction":150.0,"NextSatisfactionIncreaseTime":0.25})");

    std::vector<LevelUpData> table = Table({0, 100, 200});
    Module n = FishModule();
    Configure(n, table);
    // Seven steps of 0.3 make 2.1 seconds, so two ticks have run. The total of about 1/6 and the
    // countdown near 0.9 have no short decimal form, which makes the round trip a real test of
    // precision.
    for (int i = 0; i < 7; ++i) n.RecalculateSatisfaction(0.3f, AllMet(), false);
    std::string saved = n.ToJson();
    Module back = FishModule();
    // This module has no level table yet, so a save can be read before the module is configured.
    back.FromJson(saved);
    EXPECT_EQ(back.GetTotalSatisfaction(), n.GetTotalSatisfaction());  // bit for bit
    EXPECT_EQ(back.GetData().NextSatisfactionIncreaseTime, n.GetData().NextSatisfactionIncreaseTime);
    EXPECT_EQ(back.ToJson(), saved);
}

// Blank text means there is no save and leaves the fresh countdown of 1. An empty object is a save
// with its members missing, so level 1, total 0 and countdown 0 replace what was there.
TEST(SatisfactionSave, BlankTextKeepsTheStateAndEmptyObjectGivesDefaults) {
    for (const char* blank : {"", "   ", "\n\t"}) {
        Module m = FishModule();
        m.FromJson(blank);
        EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 1.0f) << '"' << blank << '"';
    }
    Module m = FishModule();
    m.FromJson(R"({"CurrentLevel":3,"TotalSatisfaction":5.0,"NextSatisfactionIncreaseTime":0.5})");
    m.FromJson("{}");
    EXPECT_EQ(m.Level(), 1);
    EXPECT_EQ(m.GetTotalSatisfaction(), 0.0f);
    EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 0.0f);
    EXPECT_EQ(m.ToJson(), R"({"CurrentLevel":1,"TotalSatisfaction":0.0,"NextSatisfactionIncreaseTime":0.0})");
}

TEST(SatisfactionSave, ReadingReplacesTheRecordAndIgnoresOtherMembers) {
    std::vector<LevelUpData> table = Table({0, 100, 200});
    Module m = FishModule();
    Configure(m, table);
    // Half a second is too short for a tick but fills the contributions, giving the read below
    // something to clear.
    m.RecalculateSatisfaction(0.5f, AllMet(), false);
    ASSERT_FALSE(m.GetData().SatisfactionByCondition.empty());
    // The level is missing and falls back to 1, while the array and the saved-looking rate are
    // skipped without affecting the rest.
    m.FromJson(R"({"Extra":[1,2],"TotalSatisfaction":7.5,"PerMinuteSatisfactionIncrease":99})");
    EXPECT_EQ(m.Level(), 1);
    EXPECT_EQ(m.GetTotalSatisfaction(), 7.5f);
    EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 0.0f);
    EXPECT_EQ(m.GetSatisfactionIncrease(), 0.0f);  // not saved: recomputed by the next step
    EXPECT_TRUE(m.GetData().SatisfactionByCondition.empty());
    // A countdown of 0 ticks at once on the next step.
    m.RecalculateSatisfaction(0.0f, AllMet(), false);
    EXPECT_EQ(m.GetData().NextSatisfactionIncreaseTime, 1.0f);
    EXPECT_GT(m.GetTotalSatisfaction(), 7.5f);
}

TEST(SatisfactionSave, UnreadableTextIsLoggedAndKeepsTheState) {
    Module m = FishModule();
    m.FromJson(R"({"CurrentLevel":2,"TotalSatisfaction":40.0,"NextSatisfactionIncreaseTime":0.5})");
    // The three texts fail in different ways: cut off in the middle, valid JSON that is not an
    // object, and no JSON at all. The state is replaced only after a successful read, so level 2
    // and 40 points survive all three.
    for (const char* bad : {"{\"CurrentLevel\":", "[1,2]", "not json"}) {
        // A new capture for each text keeps the count of one error from adding up across the loop.
        engine::LogCapture log;
        m.FromJson(bad);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << bad;
        EXPECT_EQ(m.Level(), 2) << bad;
        EXPECT_EQ(m.GetTotalSatisfaction(), 40.0f) << bad;
    }
}

TEST(SatisfactionConfig, MissingLevelRowIsReportedAndKeepsTheTotal) {
    std::vector<LevelUpData> gappy = Table({0, 100, 200});
    // Changed after the totals were computed, so the figures stay valid and just the lookup by
    // level number fails.
    gappy[1].level = 5;  // no row for level 2
    Module m = FishModule();
    // The maximums are given by hand here, not derived through Configure, so the module expects
    // three levels even though the table has a gap.
    m.Initialize({300, 3, &gappy});
    m.FromJson(R"({"CurrentLevel":1,"TotalSatisfaction":20.0,"NextSatisfactionIncreaseTime":1.0})");
    engine::LogCapture log;
    // The full second makes a tick due, which needs the requirement of level 2. Without that row
    // there is no cap to grow towards, so the gain is left out.
    m.RecalculateSatisfaction(1.0f, AllMet(), false);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Level table has no row for level 2"));
    EXPECT_EQ(m.GetTotalSatisfaction(), 20.0f);
}

}  // namespace
}  // namespace game
