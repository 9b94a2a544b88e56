// The text tokenizer: separators, quotes, comments, the token length limit, navigation and numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/localization/TextParser.h"

namespace game {
namespace {

using Tokens = std::vector<std::string>;

// Checks how TextParser cuts text into a flat token list and how a cursor then walks that list.
// Loads append to the list and leave the cursor at -1, so a Next is needed before the first read.
// The number getters read the token under the cursor, and the vector and colour getters move it on
// to their last component. Input that cannot be used gives a false result or a default value, with
// an error line in the log. Tokenize takes a new parser for each text, so its cases do not add up.
Tokens Tokenize(std::string_view text) {
    TextParser p;
    EXPECT_TRUE(p.LoadFromBuffer(text));
    return p.tokens();
}

TEST(TextParser, TokenizesQuotesCommentsAndSeparators) {
    struct Case {
        const char* text;
        Tokens expected;
    };
    // Empty tokens are dropped, so an empty pair of quotes adds nothing. An opening quote
    // continues the token before it, but a closing quote ends it: pre"fix here" gives one token,
    // while a""b gives "a" at the closing quote and then "b".
    const Case cases[] = {
        {"alpha \"two words\" // a comment\n3.5\n", {"alpha", "two words", "3.5"}},
        {"abc", {"abc"}},
        {"one \"\" two", {"one", "two"}},
        {"  \t\r\n ", {}},
        {"", {}},
        // A comment ends the token it touches; its line break then separates as usual.
        {"abc//x y z\r\ndef", {"abc", "def"}},
        {"// only a comment", {}},
        {"a/b c", {"a/b", "c"}},
        // Inside quotes slashes, tabs and line breaks are text.
        {"\"a // b\tc\nd\" e", {"a // b\tc\nd", "e"}},
        // Characters before an opening quote belong to the quoted token.
        {"pre\"fix here\" post", {"prefix here", "post"}},
        {"a\"\"b", {"a", "b"}},
        // An unclosed quote still yields what it gathered.
        {"x \"open to the end", {"x", "open to the end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tokenize(c.text), c.expected);
    }
}

TEST(TextParser, TokensAccumulateOverLoadsAndOverlongTokensStopTheAnalysis) {
    TextParser p;
    ASSERT_TRUE(p.LoadFromBuffer("a b"));
    // The second load does not clear the first, so a caller that wants a new list needs a new
    // parser.
    ASSERT_TRUE(p.LoadFromBuffer("c"));
    EXPECT_EQ(p.tokens(), (Tokens{"a", "b", "c"}));

    TextParser limit;
    // The limit is inclusive: a token of exactly MaxTokenLength characters passes, one character
    // more stops the load.
    EXPECT_TRUE(limit.LoadFromBuffer(std::string(TextParser::MaxTokenLength, 'x')));
    EXPECT_EQ(limit.tokens().at(0).size(), TextParser::MaxTokenLength);

    engine::LogCapture log;
    TextParser over;
    EXPECT_FALSE(over.LoadFromBuffer("kept " + std::string(TextParser::MaxTokenLength + 1, 'y') + " lost"));
    // Tokens finished before the overlong one stay. The overlong one is not cut to size, and the
    // text after it is not read.
    EXPECT_EQ(over.tokens(), Tokens{"kept"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(TextParser, LoadsFilesLineByLineAndLimitsTheLines) {
    // The process number in the name keeps test processes that run side by side from writing the
    // same file.
    const auto path = std::filesystem::path(::testing::TempDir()) / ("parser-lines-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        // Mixes the three kinds of line break and ends without one. The stream closes with this
        // block, so the text is on disk before Load reads it.
        out << "first 1 // one\r\nsecond 2\rthird 3\nlast";  // no line break at the end
    }
    TextParser all;
    ASSERT_TRUE(all.Load(path.string()));
    EXPECT_EQ(all.tokens(), (Tokens{"first", "1", "second", "2", "third", "3", "last"}));

    struct Case {
        int lines;
        Tokens expected;
    };
    // Counts below one still read one line. For 2 the second line ends in a bare \r, which has to
    // count as a line break, or "third" and "3" would be in the result too.
    for (const Case& c : {Case{2, {"first", "1", "second", "2"}}, Case{0, {"first", "1"}}, Case{-4, {"first", "1"}}}) {
        SCOPED_TRACE(c.lines);
        TextParser some;
        ASSERT_TRUE(some.LoadLines(path.string(), c.lines));
        EXPECT_EQ(some.tokens(), c.expected);
    }

    engine::LogCapture log;
    TextParser missing;
    EXPECT_FALSE(missing.Load((path.parent_path() / "no-such-file.txt").string()));
    EXPECT_TRUE(missing.tokens().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(TextParser, NavigatesAndSearches) {
    TextParser p;
    // Positions are start 0, mid 1, Mid 2 and end 3; the numbers below refer to these.
    ASSERT_TRUE(p.LoadFromBuffer("start mid Mid end"));
    EXPECT_EQ(p.GetCurrentTokenID(), -1);
    EXPECT_FALSE(p.Back());  // before the first token

    p.Rewind();
    EXPECT_TRUE(p.ForwardTo("mid"));
    EXPECT_EQ(p.GetCurrentTokenID(), 1);
    // The search looks at the current token first. To find a later match, call Next before
    // searching again.
    EXPECT_TRUE(p.ForwardTo("mid"));  // already there: no move
    EXPECT_EQ(p.GetCurrentTokenID(), 1);
    EXPECT_TRUE(p.Next());
    // The cursor is on "Mid", so the exact comparison fails and the one that ignores case
    // succeeds. "mi" fails because the whole token is compared, not its start.
    EXPECT_FALSE(p.IsToken("mid"));
    EXPECT_TRUE(p.IsTokenAnyCase("mID"));
    EXPECT_FALSE(p.IsTokenAnyCase("mi"));

    // A failed search leaves the position where it was, also when it started unpositioned.
    EXPECT_FALSE(p.ForwardTo("absent"));
    EXPECT_EQ(p.GetCurrentTokenID(), 2);
    p.Rewind();
    EXPECT_FALSE(p.ForwardTo("absent"));
    EXPECT_EQ(p.GetCurrentTokenID(), -1);

    p.SetCurrentTokenID(3);
    EXPECT_EQ(p.GetToken(), "end");
    // Unlike a failed search, a failed Next does move, to one past the end. The first Back
    // therefore returns to "end" and the second reaches "Mid".
    EXPECT_FALSE(p.Next());  // past the end
    EXPECT_TRUE(p.Back());
    EXPECT_TRUE(p.Back());
    EXPECT_EQ(p.GetToken(), "Mid");

    engine::LogCapture log;
    // Position 9 lies outside the four tokens. Setting it and reading there give an empty string
    // and one error line in total.
    p.SetCurrentTokenID(9);
    EXPECT_EQ(p.GetToken(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(TextParser, ReadsNumbersVectorsAndColours) {
    struct FloatCase {
        const char* token;
        float expected;
    };
    // A comma groups thousands, so "1,250.5" is 1250.5, and brackets mean a negative amount, so
    // "(4)" is -4.
    for (const FloatCase& c : {FloatCase{"3.5", 3.5f}, {"-2", -2.0f}, {"+0.25", 0.25f}, {"1e3", 1000.0f},
                               {"1,250.5", 1250.5f}, {"(4)", -4.0f}, {".5", 0.5f}}) {
        SCOPED_TRACE(c.token);
        TextParser p;
        ASSERT_TRUE(p.LoadFromBuffer(c.token));
        p.Next();
        EXPECT_FLOAT_EQ(p.GetFloat(), c.expected);
    }

    TextParser p;
    // By position: three whole numbers at 0 to 2, the vector at 3 to 6, RGB at 7 to 9, RGBA at 10
    // to 13, then "x" at 14 and "1.5" at 15.
    ASSERT_TRUE(p.LoadFromBuffer("42 -7 +3 1 2 3 4 255 0 51 255 0 0 128 x 1.5"));
    p.Next();
    EXPECT_EQ(p.GetInt(), 42);
    p.Next();
    EXPECT_EQ(p.GetInt(), -7);
    p.Next();
    EXPECT_EQ(p.GetInt(), 3);
    p.Next();
    const engine::Vector4 v = p.GetVector4();
    EXPECT_EQ(v, engine::Vector4(1, 2, 3, 4));
    // Staying on the last component, not after it, lets the same single Next lead to the following
    // value as with plain numbers.
    EXPECT_EQ(p.GetCurrentTokenID(), 6);  // on the last component
    p.Next();
    const engine::Color rgb = p.GetColorRGB();
    EXPECT_FLOAT_EQ(rgb.r, 1.0f);
    EXPECT_FLOAT_EQ(rgb.g, 0.0f);
    // Components are divided by 255, so 51 gives 0.2. The RGB form reads no fourth token and sets
    // alpha to 1.
    EXPECT_FLOAT_EQ(rgb.b, 0.2f);
    EXPECT_FLOAT_EQ(rgb.a, 1.0f);
    p.Next();
    const engine::Color rgba = p.GetColorRGBA();
    EXPECT_FLOAT_EQ(rgba.r, 1.0f);
    EXPECT_FLOAT_EQ(rgba.a, 128.0f / 255.0f);

    engine::LogCapture log;
    p.Next();
    EXPECT_EQ(p.GetInt(), 0);  // "x"
    EXPECT_FLOAT_EQ(p.GetFloat(), 0.0f);
    p.Next();
    EXPECT_EQ(p.GetInt(), 0);  // "1.5" is no whole number
    // One error for each failed read: GetInt and GetFloat on "x", which do not move the cursor,
    // and GetInt on "1.5".
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST(TextParser, LogsEveryTokenQuoted) {
    TextParser p;
    ASSERT_TRUE(p.LoadFromBuffer("a \"b c\""));
    engine::LogCapture log;
    // The quotes around each token in the log show that "b c" is one token and not two.
    p.LogTokens();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "'a'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "'b c'"));
}

}  // namespace
}  // namespace game
