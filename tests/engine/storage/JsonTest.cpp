/*
 * Checks how records with a Visit method are turned into JSON text by ToJson and filled from it by
 * FromJson. Tree covers the supported field types and is compared with one fixed text in both
 * directions, while Small has distinctive defaults that show which fields an input really changed.
 * The later tests separate two kinds of bad input: a well-formed object with unsuitable values
 * still succeeds and keeps defaults, but malformed text or a top level that is not an object fails
 * and leaves the record untouched.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"

namespace engine {
namespace {

// Enums are stored as their underlying number. Dead is third in the list but is written as 7, so
// the text shows the value and not the position.
enum class Mood { Calm = 0, Hungry = 1, Dead = 7 };

struct Leaf {
    int id = 0;
    std::vector<Vector3> points;
    Quaternion rotation{0, 0, 0, 1};
    // One Visit serves both directions: the visitor gets each key with a reference to the field,
    // to read from or assign to. It is a template, so any visitor type that can be called with
    // these field types fits.
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("points", points);
        v("rotation", rotation);
    }
};

struct Tree {
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    uint32_t mask = 0;
    double precise = 0;
    float ratio = 0;
    std::string name;
    Mood mood = Mood::Calm;
    Vector2 uv;
    Color tint{1, 1, 1, 1};
    std::vector<Leaf> leaves;
    std::vector<std::vector<int>> grid;
    // std::vector<bool> hands out proxy objects instead of bool references, so its elements can't
    // be filled through a plain reference like those of the other lists.
    std::vector<bool> flags;
    std::vector<std::string> names;
    std::vector<float> values;
    std::vector<Quaternion> rotations;
    template <class V>
    void Visit(V& v) {
        // The order of these calls is the order of keys in the output. Moving one changes the
        // written text and breaks the comparison with kSampleText.
        v("flag", flag);
        v("count", count);
        v("big", big);
        v("mask", mask);
        v("precise", precise);
        v("ratio", ratio);
        v("name", name);
        v("mood", mood);
        v("uv", uv);
        v("tint", tint);
        v("leaves", leaves);
        v("grid", grid);
        v("flags", flags);
        v("names", names);
        v("values", values);
        v("rotations", rotations);
    }
};

Tree SampleTree() {
    Tree t;
    t.flag = true;
    t.count = -42;
    // This is 2^53 + 1, the first positive integer a double cannot hold. A reader or writer that
    // passed it through a double would change its last digit.
    t.big = 9007199254740993LL;
    // Larger than INT_MAX, so it fails if an unsigned field is handled as a signed 32-bit one.
    t.mask = 4000000000u;
    t.precise = 0.1;
    t.ratio = 0.1f;
    t.name = "Nemo \"the\" fish";
    t.mood = Mood::Dead;
    t.uv = Vector2(0.5f, 2.0f);
    t.tint = Color(0.25f, 0.5f, 1.0f, 0.75f);
    Leaf a;
    a.id = 1;
    a.points = {Vector3(1, 2, 3), Vector3(-0.5f, 1e-7f, 150.0f)};
    a.rotation = Quaternion(0, 0.70710677f, 0, 0.70710677f);
    // The second leaf leaves points and rotation at their defaults, which shows that an empty list
    // is written as [] and not left out.
    Leaf b;
    b.id = 2;
    t.leaves = {a, b};
    t.grid = {{1, 2}, {}, {3}};
    t.flags = {true, false, true};
    t.names = {"", "a"};
    t.values = {1.0f, 0.25f, 3.4028235e38f};
    t.rotations = {Quaternion(0, 0, 0, 1)};
    return t;
}

// Float fields keep a decimal point or an exponent even when whole, such as 2.0, while int fields
// have neither. The ratio 0.1f appears as 0.1; formatted as a double it would be
// 0.10000000149011612.
constexpr const char* kSampleText =
    R"({"flag":true,"count":-42,"big":9007199254740993,"mask":4000000000,"precise":0.1,"ratio":0.1,)"
    R"("name":"Nemo \"the\" fish","mood":7,"uv":{"x":0.5,"y":2.0},"tint":{"r":0.25,"g":0.5,"b":1.0,"a":0.75},)"
    R"("leaves":[{"id":1,"points":[{"x":1.0,"y":2.0,"z":3.0},{"x":-0.5,"y":1e-07,"z":150.0}],)"
    R"("rotation":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677}},)"
    R"({"id":2,"points":[],"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}],)"
    R"("grid":[[1,2],[],[3]],"flags":[true,false,true],"names":["","a"],"values":[1.0,0.25,3.4028235e+38],)"
    R"("rotations":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0}]})";

TEST(Json, WritesRecordsCompactInVisitOrder) { EXPECT_EQ(ToJson(SampleTree()), kSampleText); }

TEST(Json, RoundTripRestoresEveryField) {
    Tree back;
    std::string error;
    ASSERT_TRUE(FromJson(kSampleText, back, &error)) << error;
    // Writing the record again compares all its fields at once, but an error made alike by reader
    // and writer could cancel out. The direct checks below cover that.
    EXPECT_EQ(ToJson(back), kSampleText);
    // Spot checks that do not go through the writer.
    EXPECT_EQ(back.big, 9007199254740993LL);
    EXPECT_EQ(back.mood, Mood::Dead);
    ASSERT_EQ(back.leaves.size(), 2u);
    ASSERT_EQ(back.leaves[0].points.size(), 2u);
    EXPECT_EQ(back.leaves[0].points[1].y, 1e-7f);
    EXPECT_EQ(back.leaves[0].rotation.w, 0.70710677f);
    EXPECT_EQ(back.values[2], 3.4028235e38f);
    EXPECT_EQ(back.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(back.name, "Nemo \"the\" fish");
}

TEST(Json, ReadsWhiteSpaceAndAnyKeyOrder) {
    Leaf leaf;
    // The rotation object lacks y and z, and the keys come in the reverse of Visit order, so
    // fields must be found by name.
    ASSERT_TRUE(FromJson(" {\n \"rotation\" : {\"w\":0.5,\"x\":1} ,\t\"id\" : 3 }\n", leaf));
    EXPECT_EQ(leaf.id, 3);
    EXPECT_EQ(leaf.rotation.x, 1.0f);
    EXPECT_EQ(leaf.rotation.w, 0.5f);
}

// A date is stored as the text of a JSON string literal, so its quotes end up escaped.
struct Stamped {
    std::string saveTime;
    template <class V>
    void Visit(V& v) {
        v("saveTime", saveTime);
    }
};

TEST(Json, DateTextIsStoredWithEscapedQuotes) {
    Stamped s;
    s.saveTime = WriteRecordDate(DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42));
    const std::string text = ToJson(s);
    // The date text already carries its own quotes, so the writer escapes them inside the outer
    // pair. After reading, back.saveTime has the inner quotes again, and ParseDate accepts them.
    EXPECT_EQ(text, R"({"saveTime":"\"2025-03-07T09:05:03.042Z\""})");
    Stamped back;
    ASSERT_TRUE(FromJson(text, back));
    EXPECT_EQ(ParseDate(back.saveTime), DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42));
}

// Defaults differ from zero, empty and false, so a field that was wrongly cleared can be told from
// one that was left alone.
struct Small {
    int a = 7;
    float b = 1.5f;
    std::string s = "x";
    bool f = true;
    std::vector<int> list{1, 2};
    Vector3 v{1, 2, 3};
    Mood mood = Mood::Hungry;
    template <class V>
    void Visit(V& vis) {
        vis("a", a);
        vis("b", b);
        vis("s", s);
        vis("f", f);
        vis("list", list);
        vis("v", v);
        vis("mood", mood);
    }
};

constexpr const char* kSmallDefaults = R"({"a":7,"b":1.5,"s":"x","f":true,"list":[1,2],"v":{"x":1.0,"y":2.0,"z":3.0},"mood":1})";

TEST(Json, MissingUnknownAndWrongTypedKeysKeepDefaults) {
    struct Case {
        const char* input;
        const char* expected;  // the record afterwards, as written by ToJson
    };
    const Case cases[] = {
        {"{}", kSmallDefaults},
        {R"({"zz":1,"a":3,"nested":{"a":9},"list2":[1]})", R"({"a":3,"b":1.5,"s":"x","f":true,"list":[1,2],"v":{"x":1.0,"y":2.0,"z":3.0},"mood":1})"},
        {R"({"a":"3","b":"1","s":5,"f":1,"list":{},"v":[4,5,6],"mood":"Dead"})", kSmallDefaults},
        {R"({"a":null,"b":null,"s":null,"f":null,"list":null,"v":null})", kSmallDefaults},
        {R"({"a":3.5,"b":1e39,"f":0})", kSmallDefaults},
        {R"({"a":2147483648})", kSmallDefaults},
        {R"({"a":-2147483649})", kSmallDefaults},
        {R"({"a":99999999999999999999999})", kSmallDefaults},
        {R"({"a":-2147483648,"b":2,"f":false})", R"({"a":-2147483648,"b":2.0,"s":"x","f":false,"list":[1,2],"v":{"x":1.0,"y":2.0,"z":3.0},"mood":1})"},
        {R"({"list":[5,"x",true,7,2.5]})", R"({"a":7,"b":1.5,"s":"x","f":true,"list":[5,0,0,7,0],"v":{"x":1.0,"y":2.0,"z":3.0},"mood":1})"},
        {R"({"list":[]})", R"({"a":7,"b":1.5,"s":"x","f":true,"list":[],"v":{"x":1.0,"y":2.0,"z":3.0},"mood":1})"},
        {R"({"v":{"x":9,"z":"no"}})", R"({"a":7,"b":1.5,"s":"x","f":true,"list":[1,2],"v":{"x":9.0,"y":2.0,"z":3.0},"mood":1})"},
        {R"({"a":1,"a":2})", R"({"a":2,"b":1.5,"s":"x","f":true,"list":[1,2],"v":{"x":1.0,"y":2.0,"z":3.0},"mood":1})"},
        {R"({"mood":0,"s":"\u00e9\ud83d\udc1f"})", "{\"a\":7,\"b\":1.5,\"s\":\"\xC3\xA9\xF0\x9F\x90\x9F\",\"f\":true,\"list\":[1,2],\"v\":{\"x\":1.0,\"y\":2.0,\"z\":3.0},\"mood\":0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // A new record for each case, so that no value from an earlier input can pass for a
        // default.
        Small out;
        std::string error;
        ASSERT_TRUE(FromJson(c.input, out, &error)) << error;
        EXPECT_EQ(ToJson(out), c.expected);
    }
}

TEST(Json, ListElementsStartFromDefaults) {
    // A nested record element missing a key gets the record's default, not its neighbour's value.
    std::vector<Small> list;
    ASSERT_TRUE(FromJson(R"([{"a":1},{"b":3}])", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].a, 1);
    EXPECT_EQ(list[1].a, 7);
    EXPECT_EQ(list[1].b, 3.0f);
}

std::string Repeat(std::string_view piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

TEST(Json, MalformedTextIsReportedAndLeavesTheRecordAlone) {
    // Several entries hold a good "a" before the fault, such as {"a":1}x, so nothing may be
    // assigned until the whole text has been accepted. Numbers beyond the range of a double, like
    // 1e999, fail the parse, unlike 1e39, which merely doesn't fit a float field. The 100000-level
    // inputs must be refused without exhausting the stack. The last entry is given its length, 8,
    // because it contains a NUL byte.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        R"({"a":)",
        R"({"a":1)",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({"a":tru})",
        R"({'a':1})",
        R"({"a":01})",
        R"({"a":1}x)",
        R"({"a":1}{"a":2})",
        R"({"a":"unterminated)",
        R"({"a":"\x"})",
        R"({"a":"\ud800"})",
        "{\"s\":\"bad \xFF byte\"}",
        "{\"s\":\"raw\nnewline\"}",
        R"({"a":1e999})",
        R"({"b":-1e400})",
        "{\"a\":" + Repeat("9", 5000) + "}",
        "nul",
        "null",
        "5",
        R"("text")",
        "[1,2]",
        Repeat("[", 100000),
        Repeat("{\"a\":", 100000),
        Repeat("[", 300) + Repeat("]", 300),
        std::string("{\"a\":1\0}", 8),
    };
    for (const std::string& input : cases) {
        SCOPED_TRACE(input.substr(0, 40));
        Small out;
        // Neither the default 7 nor the 1 used in the inputs, so both a reset and a partial read
        // would show up.
        out.a = 11;
        std::string error;
        EXPECT_FALSE(FromJson(input, out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.a, 11);
        EXPECT_EQ(out.list, (std::vector<int>{1, 2}));
    }
}

TEST(Json, ErrorsSayWhereAndWhy) {
    Small out;
    std::string error;
    EXPECT_FALSE(FromJson(R"({"a":1,)", out, &error));
    // The input is seven characters long, so the error is placed at column 8, just past its end.
    EXPECT_NE(error.find("line 1, column 8"), std::string::npos) << error;
    // The error string is reused between calls, and the exact comparison shows that a new message
    // replaces the old one.
    EXPECT_FALSE(FromJson(Repeat("[", 1000), out, &error));
    EXPECT_EQ(error, "nesting deeper than 256 levels");
    EXPECT_FALSE(FromJson("[1]", out, &error));
    EXPECT_EQ(error, "unexpected JSON array at the top level");
    // The offending token is quoted, but a long one does not flood the log.
    EXPECT_FALSE(FromJson("{\"a\":\"" + std::string(100000, 'z') + "\xFF\"}", out, &error));
    EXPECT_NE(error.find("ill-formed UTF-8"), std::string::npos) << error;
    EXPECT_LT(error.size(), 400u);
}

TEST(Json, NestingUpToTheLimitIsAccepted) {
    JsonValue v;
    // The limit itself is allowed: MaxDepth nested arrays parse, and one more fails.
    EXPECT_TRUE(JsonValue::Parse(Repeat("[", JsonValue::MaxDepth) + Repeat("]", JsonValue::MaxDepth), v));
    EXPECT_FALSE(JsonValue::Parse(Repeat("[", JsonValue::MaxDepth + 1) + Repeat("]", JsonValue::MaxDepth + 1), v));
}

}  // namespace
}  // namespace engine
