/*
 * Points in time and lengths of time, each held as one signed tick count, so arithmetic and
 * comparison are plain integer work. Subtracting two DateTime values gives a TimeSpan, and adding
 * a TimeSpan to a DateTime gives a DateTime again. Clock parts come straight from the count by
 * division and remainder. Spans given in fractional units pass through double on their way to
 * ticks.
 */
#pragma once
// Calendar dates in UTC, counted in 100-nanosecond ticks from 0001-01-01T00:00:00 (the smallest
// date, which the save uses for "no date set").
#include <compare>
#include <cstdint>

namespace engine {

struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    // The cast drops any fraction of a tick, rounding toward zero: 1.5 becomes 15,000,000 ticks.
    // The other From functions end here too. A double holds every whole number only up to 2^53, so
    // spans beyond about 28 years can be off by a few ticks.
    static TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
    static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend auto operator<=>(TimeSpan a, TimeSpan b) = default;
};

struct DateTime {
    int64_t ticks = 0;  // 0 is the smallest date, 0001-01-01T00:00:00

    // The last tick before year 10000: 3,652,059 times TicksPerDay, less one.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31T23:59:59.9999999
    static DateTime MinValue() { return {0}; }
    static DateTime MaxValue() { return {MaxTicks}; }

    // Builds a date from its parts; out-of-range parts give MinValue (callers validate first).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);

    // Seconds since 1970-01-01 UTC.
    static DateTime FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    // Takes whole hours since tick 0, which is a midnight, and keeps the remainder:
    // 900,000,000,000 ticks are 25 hours, so the result is 1.
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    // Ticks within the current second (0..9,999,999).
    int64_t SubSecondTicks() const { return ticks % TimeSpan::TicksPerSecond; }

    // Neither this nor Add clamps the sum to 0..MaxTicks; staying in range is up to the caller.
    DateTime AddSeconds(double s) const { return {ticks + TimeSpan::FromSeconds(s).ticks}; }
    DateTime Add(TimeSpan t) const { return {ticks + t.ticks}; }

    friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks - b.ticks}; }
    friend DateTime operator+(DateTime a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend auto operator<=>(DateTime a, DateTime b) = default;

private:
    void YearMonthDay(int& y, int& m, int& d) const;
};

}  // namespace engine
