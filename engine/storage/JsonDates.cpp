/*
 * Converts dates to and from quoted JSON text. Two writers share the small append helpers and
 * differ in the hour, the fraction and the closing Z; one parser accepts both forms by moving a
 * single position through the text, with each helper advancing it only on success. Results are
 * held as ticks, ten million to the second.
 */
#include "engine/storage/JsonDates.h"

namespace engine {
namespace {

// Fills from the right and pads with zeros: 7 at width 3 gives 007. Digits beyond the width are
// lost, and width must not exceed the buffer's 20.
void AppendDigits(std::string& out, int64_t value, int width) {
    char buf[20];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buf, static_cast<size_t>(width));
}

void AppendDate(std::string& out, DateTime date) {
    AppendDigits(out, date.Year(), 4);
    out.push_back('-');
    AppendDigits(out, date.Month(), 2);
    out.push_back('-');
    AppendDigits(out, date.Day(), 2);
    out.push_back('T');
}

void AppendMinutesSeconds(std::string& out, DateTime date) {
    out.push_back(':');
    AppendDigits(out, date.Minute(), 2);
    out.push_back(':');
    AppendDigits(out, date.Second(), 2);
}

// Reads exactly `count` digits at s[pos]; advances pos.
bool ReadDigits(std::string_view s, size_t& pos, int count, int& value) {
    if (pos + static_cast<size_t>(count) > s.size()) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += static_cast<size_t>(count);
    value = v;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

bool IsDigit(std::string_view s, size_t pos) { return pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; }

}  // namespace

// Hours before 10 get one digit and milliseconds always three, as in "2024-03-05T7:08:09.040Z".
std::string WriteSaveTimeDate(DateTime date) {
    std::string out;
    out.reserve(26);
    out.push_back('"');
    AppendDate(out, date);
    const int hour = date.Hour();
    AppendDigits(out, hour, hour < 10 ? 1 : 2);
    AppendMinutesSeconds(out, date);
    out.push_back('.');
    AppendDigits(out, date.Millisecond(), 3);
    out.append("Z\"");
    return out;
}

std::string WriteRecordDate(DateTime date) {
    std::string out;
    out.reserve(30);
    out.push_back('"');
    AppendDate(out, date);
    AppendDigits(out, date.Hour(), 2);
    AppendMinutesSeconds(out, date);
    int64_t fraction = date.SubSecondTicks();
    // Trailing zeros are dropped while the width shrinks with them, so leading zeros survive:
    // 500000 ticks become 5 at width 2, written as .05. A whole second gets no fraction at all.
    if (fraction != 0) {
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        out.push_back('.');
        AppendDigits(out, fraction, digits);
    }
    // The minimum date is written without the Z; ParseDate reads it back the same, as a missing
    // suffix means no offset.
    if (date != DateTime::MinValue()) out.push_back('Z');
    out.push_back('"');
    return out;
}

std::optional<DateTime> ParseDate(std::string_view s) {
    // The surrounding quotes are optional.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(s, pos, 4, year) || !Expect(s, pos, '-') || !ReadDigits(s, pos, 2, month) ||
        !Expect(s, pos, '-') || !ReadDigits(s, pos, 2, day) || !Expect(s, pos, 'T'))
        return std::nullopt;
    // The save-time form writes the hour with one digit before 10.
    if (!ReadDigits(s, pos, IsDigit(s, pos + 1) ? 2 : 1, hour)) return std::nullopt;
    if (!Expect(s, pos, ':') || !ReadDigits(s, pos, 2, minute) || !Expect(s, pos, ':') ||
        !ReadDigits(s, pos, 2, second))
        return std::nullopt;
    if (!DateTime::IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        if (!IsDigit(s, pos)) return std::nullopt;
        int digits = 0;
        for (; IsDigit(s, pos); ++pos, ++digits) {
            // Digits past the seventh are read but dropped, not rounded. Shorter fractions are
            // scaled up below, so .5 becomes 5000000 ticks.
            if (digits < 7) fraction = fraction * 10 + (s[pos] - '0');
        }
        for (; digits < 7; ++digits) fraction *= 10;
    }

    int64_t offsetTicks = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos] == '+' ? 1 : -1;
        ++pos;
        int oh, om;
        if (!ReadDigits(s, pos, 2, oh) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        // Subtracted later to reach UTC: 12:00+02:00 becomes 10:00.
        offsetTicks = sign * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
    }
    // Text left over after the suffix makes the whole date invalid.
    if (pos != s.size()) return std::nullopt;

    const int64_t ticks = DateTime::FromParts(year, month, day, hour, minute, second).ticks + fraction - offsetTicks;
    // An offset can push a valid date near either end of the range outside it.
    if (ticks < 0 || ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime{ticks};
}

// On failure out keeps its old value.
bool TryParseDate(std::string_view text, DateTime& out) {
    const std::optional<DateTime> d = ParseDate(text);
    if (!d) return false;
    out = *d;
    return true;
}

}  // namespace engine
