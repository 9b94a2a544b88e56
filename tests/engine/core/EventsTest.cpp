/*
 * Checks event listeners, observable variables, calendar dates and the injectable clock through
 * their visible results. Adding a listener yields an id that later removes it, even from inside a
 * running callback. The date test builds values from calendar parts and fixes the clock to one of
 * them; that setting is shared, so the test hands the clock back to the system.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Variable.h"

using namespace engine;

TEST(Events, GameEventLogsAndInvokes) {
    LogCapture log;
    GameEvent e("StartDesigner");
    e.Raise();
    EXPECT_TRUE(log.Has(LogLevel::Info, "Tried to raise StartDesigner but game event is null"));
    int hits = 0;
    int id = e.Add([&] { ++hits; });
    e.Raise();
    EXPECT_TRUE(log.Has(LogLevel::Info, "StartDesigner event raised"));
    EXPECT_EQ(hits, 1);
    e.Remove(id);
    e.Raise();
    EXPECT_EQ(hits, 1);
}

TEST(Events, VariableNotifiesEvenWhenUnchanged) {
    BooleanVariable v("open", false);
    int notified = 0;
    v.OnValueChanged.Add([&] { ++notified; });
    v.SetValue(false);
    v.SetValue(true);
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(v.Value());
}

TEST(Events, RemovingDuringInvokeIsSafe) {
    Action<int> a;
    int sum = 0;
    int second = 0;
    a.Add([&](int x) {
        sum += x;
        // The id is captured by reference because it is assigned only after this listener has been
        // added.
        a.Remove(second);
    });
    second = a.Add([&](int x) { sum += 10 * x; });
    a.Invoke(1);  // the snapshot still calls the second listener once
    a.Invoke(1);
    // The first call gives 1 + 10 = 11; the second reaches only the first listener, 11 + 1 = 12.
    EXPECT_EQ(sum, 12);
}

TEST(Dates, CalendarPartsAndClockInjection) {
    DateTime d = DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42);
    EXPECT_EQ(d.Year(), 2025);
    EXPECT_EQ(d.Month(), 3);
    EXPECT_EQ(d.Day(), 7);
    EXPECT_EQ(d.Hour(), 9);
    EXPECT_EQ(d.Minute(), 5);
    EXPECT_EQ(d.Second(), 3);
    EXPECT_EQ(d.Millisecond(), 42);
    DateTime leap = DateTime::FromParts(2024, 2, 29);
    EXPECT_EQ(leap.AddSeconds(86400).Month(), 3);
    EXPECT_EQ(DateTime::FromParts(2023, 2, 29), DateTime::MinValue());  // no such day
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::FromParts(1970, 1, 1));

    Clock::SetFixed(d);
    EXPECT_EQ(Clock::UtcNow(), d);
    Clock::Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(Clock::UtcNow().Day(), 8);
    Clock::UseSystem();
    EXPECT_GT(Clock::UtcNow().Year(), 2020);
}
