/*
 * Converts between calendar dates, Unix seconds and a single count of ticks since 0001-01-01.
 * FromParts checks its input and adds up whole days and the time of day; YearMonthDay undoes the
 * date part by peeling off ever smaller calendar cycles, and Year, Month and Day each rerun it.
 */
#include "engine/core/DateTime.h"

#include <cmath>

namespace engine {
namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from 0001-01-01 to y-m-d (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    int64_t yy = y - 1;
    // Counts the leap days of the completed years. For 1970, yy is 1969: 718685 + 492 - 19 + 4 =
    // 719162 days, which matches kUnixEpochTicks.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    static const int cumulative[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    days += cumulative[m - 1];
    if (m > 2 && IsLeap(y)) days += 1;
    return days + (d - 1);
}
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
}  // namespace

bool DateTime::IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    return day >= 1 && day <= DaysInMonth(year, month);
}

int DateTime::DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; the 0 also means that no day fits such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        return MinValue();
    int64_t t = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay;
    t += hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
         millisecond * TimeSpan::TicksPerMillisecond;
    return {t};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    return {kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * TimeSpan::TicksPerSecond))};
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ticks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
}

void DateTime::YearMonthDay(int& y, int& m, int& d) const {
    int64_t n = ticks / TimeSpan::TicksPerDay;  // days since 0001-01-01
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // A 400-year cycle has one day more than four centuries of 36524 days. On 31 December 400, n
    // is 146096 and the division gives 4; capping at 3 keeps that day in year 400 instead of
    // starting year 401.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    // The same cap for the leap day that ends a 4-year cycle: on 31 December of year 4, n is 1460
    // and 1460 / 365 is 4.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    y = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    m = 1;
    // n is now the zero-based day within the year, so taking off whole months ends by December.
    while (true) {
        int dim = DaysInMonth(y, m);
        if (n < dim) break;
        n -= dim;
        ++m;
    }
    d = static_cast<int>(n) + 1;
}

int DateTime::Year() const {
    int y, m, d;
    YearMonthDay(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    YearMonthDay(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    YearMonthDay(y, m, d);
    return d;
}

}  // namespace engine
