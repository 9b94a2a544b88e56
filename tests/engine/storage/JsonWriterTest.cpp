/*
 * Checks the number formatting, comma placement and string escaping that JSON output is built
 * from. Formatted text is fed back through JsonValue, so the tests cover both its exact look and
 * whether it reads back to the same value. Float results are compared by bits. Values JSON can't
 * express, such as NaN, infinity or ill-formed UTF-8, must still come out as valid JSON, and for
 * numbers a warning is logged.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/JsonWriter.h"

namespace engine {
namespace {

// Reads a float back the way the record reader does.
bool ReadFloat(const std::string& text, float& out) {
    // Fails if the text isn't valid JSON or if the value can't be taken as a float, so callers
    // check both at once.
    JsonValue v;
    return JsonValue::Parse(text, v) && v.GetFloat(out);
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(FormatFloat, WritesShortestTextThatReadsBackBitForBit) {
    // The texts are the fewest digits that still identify the float: FLT_MIN needs eight, while
    // the smallest denormal needs one, 1e-45. Whole numbers get .0, and the exponent form appears
    // where it is shorter, so 3e10f becomes 3e+10 but 123456792 stays written out.
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {150.0f, "150.0"},
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-0.5f, "-0.5"},
        {0.25f, "0.25"},
        {100.0f, "100.0"},
        {1e-7f, "1e-07"},
        {FLT_MAX, "3.4028235e+38"},
        {-FLT_MAX, "-3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {FLT_MIN, "1.1754944e-38"},
        {16777216.0f, "16777216.0"},
        {123456792.0f, "123456792.0"},
        {3e10f, "3e+10"},
        {1e20f, "1e+20"},
        {3.14159274f, "3.1415927"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFloat(c.value), c.text);
        float back = 12345.0f;
        ASSERT_TRUE(ReadFloat(c.text, back));
        // Compared as bits because -0.0f == 0.0f is true, so a lost minus sign would pass an
        // ordinary comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(c.value));
    }
}

TEST(FormatFloat, IsShorterThanTheLibraryFloatDumpBetween2To25And2To57) {
    // The reason the writer is our own: the library's float text carries extra digits here.
    using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                           std::uint64_t, float>;
    const float value = 3e10f;
    EXPECT_EQ(FormatFloat(value), "3e+10");
    EXPECT_GT(FloatJson(value).dump().size(), FormatFloat(value).size());
}

TEST(FormatFloat, EveryFiniteFloatReadsBackAndLooksLikeAFloat) {
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(20250307);
    std::uniform_int_distribution<uint32_t> bits;
    int checked = 0;
    while (checked < 100000) {
        // Random bit patterns spread over all exponents, including denormals, where random values
        // from a range would hardly reach. Patterns for NaN and infinity are skipped without being
        // counted.
        const float v = std::bit_cast<float>(bits(rng));
        if (!std::isfinite(v)) continue;
        ++checked;
        const std::string text = FormatFloat(v);
        float back = 0;
        ASSERT_TRUE(ReadFloat(text, back)) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << text;
        // The text must hold a point or an exponent, so that a whole float such as 5.0 can't be
        // mistaken for an integer.
        ASSERT_NE(text.find_first_of(".e"), std::string::npos) << text;
    }
}

TEST(FormatFloat, NonFiniteValuesBecomeValidNumbersWithAWarning) {
    struct Case {
        float value;
        const char* text;
    };
    // JSON has no notation for these, so NaN becomes zero and an infinity becomes the largest
    // finite value with the same sign.
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
        {std::numeric_limits<float>::infinity(), "3.4028235e+38"},
        {-std::numeric_limits<float>::infinity(), "-3.4028235e+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so the count of one belongs to this call alone.
        LogCapture log;
        EXPECT_EQ(FormatFloat(c.value), c.text);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    LogCapture log;
    EXPECT_EQ(FormatDouble(std::numeric_limits<double>::infinity()), "1.7976931348623157e+308");
    EXPECT_EQ(FormatDouble(std::nan("")), "0.0");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(FormatDouble, ShortestWithDecimalPoint) {
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(2.0), "2.0");
    // This is 0.1f widened to double. Its extra digits are part of the value and must stay, which
    // is why floats need a formatter of their own.
    EXPECT_EQ(FormatDouble(0.10000000149011612), "0.10000000149011612");
    EXPECT_EQ(FormatDouble(1e300), "1e+300");
}

TEST(JsonWriter, PlacesCommasAcrossNestedContainers) {
    JsonWriter w;
    // The sequence visits the places where a comma is easy to get wrong: after a closed container,
    // after an empty one, before the first item and between a key and its value.
    w.BeginObject();
    w.Key("a");
    w.Int(1);
    w.Key("b");
    w.BeginArray();
    w.Int(-2);
    w.Float(2.5f);
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.Bool(false);
    w.EndArray();
    w.Key("c");
    w.Null();
    w.Key("d");
    w.BeginObject();
    w.Key("e");
    w.String("f");
    w.Key("g");
    // The largest 64-bit unsigned value; it would turn into -1 if it passed through a signed type.
    w.UInt(18446744073709551615ull);
    w.EndObject();
    w.Key("h");
    w.Double(0.5);
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"a":1,"b":[-2,2.5,{},[],false],"c":null,"d":{"e":"f","g":18446744073709551615},"h":0.5})");
    JsonValue parsed;
    EXPECT_TRUE(JsonValue::Parse(w.Text(), parsed));
}

TEST(JsonWriter, EscapesStringsAndKeepsUtf8) {
    struct Case {
        std::string in;
        const char* out;
    };
    // Control characters below 0x20 are escaped, by short form where JSON has one, while 0x7F and
    // the slash pass unchanged. Each byte that can't be part of valid UTF-8 is replaced by U+FFFD
    // on its own, so the three-byte surrogate gives three replacements. Literals such as "a\x80"
    // "b" are split because the b would otherwise be read as another hex digit.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash/", R"("back\\slash/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
        {"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x82\xAC \xF0\x9F\x90\x9F", "\"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x82\xAC \xF0\x9F\x90\x9F\""},
        // Not UTF-8: a lone continuation byte, a cut sequence, an overlong '/', a surrogate, > U+10FFFF.
        {"a\x80" "b", "\"a\xEF\xBF\xBD" "b\""},
        {"end\xC5", "\"end\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        JsonWriter w;
        w.String(c.in);
        EXPECT_EQ(w.Text(), c.out);
        JsonValue back;
        ASSERT_TRUE(JsonValue::Parse(w.Text(), back));
        ASSERT_TRUE(back.IsString());
    }
    // The loop above checks just that its output parses as a string, since replaced bytes can't
    // come back. Here the input is valid, so the content itself must return unchanged.
    JsonWriter w;
    w.String("say \"hi\"\n\x01");
    JsonValue back;
    ASSERT_TRUE(JsonValue::Parse(w.Text(), back));
    EXPECT_EQ(back.AsString(), "say \"hi\"\n\x01");
}

}  // namespace
}  // namespace engine
