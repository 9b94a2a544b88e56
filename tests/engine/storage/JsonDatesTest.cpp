/*
 * Checks the two text forms a DateTime is written in and the parser that reads both back. Most
 * tests run a table of moments and expected strings through WriteSaveTimeDate or WriteRecordDate.
 * The others feed ParseDate and TryParseDate with written text, offsets and malformed input.
 * Sub-second amounts are given in ticks, 10,000 to the millisecond, so rounding and trimming can
 * be checked down to a single tick.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonDates.h"

namespace engine {
namespace {

// Builds a moment to whole seconds and then adds raw ticks, because FromParts takes milliseconds
// at best. For example, 420'000 ticks are 42 ms, and 9'999'999 is one tick short of the next
// second.
DateTime At(int y, int mo, int d, int h, int mi, int s, int64_t subSecondTicks) {
    return DateTime::FromParts(y, mo, d, h, mi, s).Add({subSecondTicks});
}

TEST(JsonDates, BothFormsOfTheSameMoment) {
    const DateTime t = DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42);
    EXPECT_EQ(WriteSaveTimeDate(t), "\"2025-03-07T9:05:03.042Z\"");
    EXPECT_EQ(WriteRecordDate(t), "\"2025-03-07T09:05:03.042Z\"");
}

TEST(JsonDates, SaveTimeFormKeepsThreeTruncatedMillisecondDigits) {
    struct Case {
        DateTime date;
        const char* text;
    };
    // Digits past the millisecond are cut, not rounded: 429'999 ticks are 42.9999 ms and still
    // give .042. Rounding the 23:59:59 case would carry into the next year.
    const Case cases[] = {
        {At(2025, 3, 7, 9, 5, 3, 0), "\"2025-03-07T9:05:03.000Z\""},
        {At(2025, 3, 7, 0, 0, 0, 0), "\"2025-03-07T0:00:00.000Z\""},
        {At(2025, 12, 31, 23, 59, 59, 9'999'999), "\"2025-12-31T23:59:59.999Z\""},
        {At(2024, 2, 29, 10, 1, 2, 429'999), "\"2024-02-29T10:01:02.042Z\""},
        {DateTime::MinValue(), "\"0001-01-01T0:00:00.000Z\""},
    };
    for (const Case& c : cases) EXPECT_EQ(WriteSaveTimeDate(c.date), c.text);
}

TEST(JsonDates, RecordFormTrimsTheFraction) {
    struct Case {
        DateTime date;
        const char* text;
    };
    // Trailing zeros go, leading ones stay: 1'000'000 ticks give .1 and a single tick gives
    // .0000001. MinValue is the one moment written without a Z; one tick later the Z is back.
    const Case cases[] = {
        {At(2025, 3, 7, 9, 5, 3, 1'000'000), "\"2025-03-07T09:05:03.1Z\""},
        {At(2025, 3, 7, 9, 5, 3, 420'000), "\"2025-03-07T09:05:03.042Z\""},
        {At(2025, 3, 7, 9, 5, 3, 1'234'567), "\"2025-03-07T09:05:03.1234567Z\""},
        {At(2025, 3, 7, 9, 5, 3, 1), "\"2025-03-07T09:05:03.0000001Z\""},
        {At(2025, 3, 7, 9, 5, 3, 0), "\"2025-03-07T09:05:03Z\""},
        {At(2025, 3, 7, 21, 0, 0, 0), "\"2025-03-07T21:00:00Z\""},
        {DateTime::MinValue(), "\"0001-01-01T00:00:00\""},
        {DateTime::MaxValue(), "\"9999-12-31T23:59:59.9999999Z\""},
        {DateTime{1}, "\"0001-01-01T00:00:00.0000001Z\""},
    };
    for (const Case& c : cases) EXPECT_EQ(WriteRecordDate(c.date), c.text);
}

TEST(JsonDates, WrittenDatesParseBack) {
    const DateTime dates[] = {
        DateTime::MinValue(),
        DateTime::MaxValue(),
        At(2025, 3, 7, 9, 5, 3, 420'000),
        At(2024, 2, 29, 23, 59, 59, 1'234'567),
        At(1999, 12, 31, 0, 0, 0, 1),
        At(2000, 1, 1, 12, 30, 0, 0),
    };
    for (const DateTime d : dates) {
        SCOPED_TRACE(WriteRecordDate(d));
        EXPECT_EQ(ParseDate(WriteRecordDate(d)), d);
        // The save-time form holds whole milliseconds, so the parsed value is compared with the
        // ticks rounded down: 1'234'567 becomes 1'230'000.
        const DateTime toMillis{d.ticks - d.ticks % TimeSpan::TicksPerMillisecond};
        EXPECT_EQ(ParseDate(WriteSaveTimeDate(d)), toMillis);
        // Without the quotes too.
        const std::string quoted = WriteRecordDate(d);
        EXPECT_EQ(ParseDate(std::string_view(quoted).substr(1, quoted.size() - 2)), d);
    }
}

TEST(JsonDates, ParsesOffsetsAndLongFractions) {
    // The offset is subtracted to reach the stored time: 11:05 at +02:00 is 09:05, and 00:30 at
    // -01:00 is 01:30.
    EXPECT_EQ(ParseDate("2025-03-07T11:05:03+02:00"), At(2025, 3, 7, 9, 5, 3, 0));
    EXPECT_EQ(ParseDate("\"2025-03-07T00:30:00-01:00\""), At(2025, 3, 7, 1, 30, 0, 0));
    EXPECT_EQ(ParseDate("2025-03-07T09:05:03.123456789Z"), At(2025, 3, 7, 9, 5, 3, 1'234'567));
    DateTime out{5};
    EXPECT_TRUE(TryParseDate("2025-03-07T9:05:03.042Z", out));
    EXPECT_EQ(out, DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42));
    // A failed parse must leave the output argument as the last success set it.
    EXPECT_FALSE(TryParseDate("nope", out));
    EXPECT_EQ(out, DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42));
}

TEST(JsonDates, RejectsImpossibleOrMalformedDates) {
    // Two entries are well formed but leave the DateTime range once their offset is applied: year
    // 1 at +01:00 falls before MinValue, and the last tick of 9999 at -01:00 falls past MaxValue.
    const char* cases[] = {
        "",
        "\"\"",
        "\"",
        "2025-13-07T09:05:03Z",
        "2025-00-07T09:05:03Z",
        "2025-02-30T09:05:03Z",
        "2023-02-29T09:05:03Z",
        "2025-04-31T09:05:03Z",
        "0000-01-01T00:00:00",
        "2025-03-07T24:00:00Z",
        "2025-03-07T09:60:00Z",
        "2025-03-07T09:05:60Z",
        "2025-3-07T09:05:03Z",
        "2025-03-07 09:05:03Z",
        "2025-03-07T09:05Z",
        "2025-03-07T123:05:03Z",
        "2025-03-07T09:05:03.Z",
        "2025-03-07T09:05:03ZZ",
        "2025-03-07T09:05:03Z trailing",
        "2025-03-07T09:05:03+2:00",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59.9999999-01:00",
        "\"2025-03-07T09:05:03Z",
        "yesterday",
    };
    for (const char* c : cases) EXPECT_EQ(ParseDate(c), std::nullopt) << c;
}

}  // namespace
}  // namespace engine
