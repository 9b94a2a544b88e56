// Font atlas, UTF-8, rich text markup and text layout, all without a GPU.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// Nine letters in lower case, then the same nine in upper case. Each takes two bytes in UTF-8, so
// the byte length is 36 for 18 letters.
const char* kPolish = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

// Returns a fresh copy of the default font's settings with only the size changed, so a test can
// set alignment or overflow on it without touching another test.
TextSettings Settings(float size = 36.0f) {
    TextSettings s = TextSettings::ForFont(Font::Default());
    s.fontSize = size;
    return s;
}

// The characters of one laid-out line, as UTF-8.
std::string LineText(const TextLayout& l, int line) {
    std::string out;
    const TextLine& tl = l.lines[line];
    // Items of all lines sit in one flat array, and a line only names its range in it by first
    // index and count.
    for (int i = tl.firstItem; i < tl.firstItem + tl.itemCount; ++i) {
        const TextItem& it = l.items[i];
        // Icons carry no text and the hard break has no visible form, so both are left out of the
        // result.
        if (!it.isSprite() && it.character != U'\n') Utf8::Append(out, it.character);
    }
    return out;
}

}  // namespace

TEST(Font, DefaultFaceHasMetricsAndEveryPolishLetter) {
    FontPtr f = Font::Default();
    ASSERT_TRUE(f);
    EXPECT_GT(f->Ascent(36), 0);
    EXPECT_LT(f->Descent(36), 0);
    // Metrics must grow in proportion to the size, so 72 gives twice the height of 36.
    EXPECT_NEAR(f->LineHeight(72), 2 * f->LineHeight(36), 1e-3);
    EXPECT_GT(f->Advance(U'W', 36), f->Advance(U'i', 36));
    for (char32_t cp : Utf8::Decode(kPolish)) {
        EXPECT_TRUE(f->InAtlas(cp)) << static_cast<uint32_t>(cp);
        // Resolving to itself proves that the letter has its own glyph. A positive advance alone
        // would not, since the replacement character could have one too.
        EXPECT_EQ(f->Resolve(cp), cp);
        EXPECT_GT(f->Advance(cp, 36), 0);
    }
    // Something the face cannot show falls back to the replacement character.
    EXPECT_EQ(f->Resolve(0x4E2D), char32_t{0xFFFD});
    // A tab resolves to a plain space, not to the replacement character.
    EXPECT_EQ(f->Resolve(U'\t'), U' ');
}

TEST(Font, AtlasHoldsEveryGlyphWithInkUnderItsBox) {
    FontPtr f = Font::Default();
    ASSERT_TRUE(f);
    const auto& coverage = f->atlasCoverage();
    // One coverage value per texel of a square atlas. The indexing by row and column below relies
    // on this size.
    ASSERT_EQ(coverage.size(), size_t(Font::kAtlasSize) * Font::kAtlasSize);
    int glyphs = 0;
    for (char32_t cp : Font::CharacterSet()) {
        // Space, no-break space (0xA0) and soft hyphen (0xAD) have no ink to look for, so the
        // checks below would not apply to them.
        if (!f->InAtlas(cp) || cp == U' ' || cp == 0xA0 || cp == 0xAD) continue;
        Rect box, uv;
        ASSERT_TRUE(f->GlyphQuad(cp, 32, box, uv)) << "glyph missing from the atlas: " << uint32_t(cp);
        ++glyphs;
        EXPECT_GT(box.width, 0);
        EXPECT_GT(box.height, 0);
        // Coverage somewhere inside the uv box (rows of the coverage run top-down).
        const int x0 = int(uv.xMin() * Font::kAtlasSize), x1 = int(uv.xMax() * Font::kAtlasSize);
        // The v axis runs up while the rows run down, so the top row comes from yMax. In an atlas
        // of 1000 rows, a box from v 0.7 to 0.8 covers about rows 200 to 300.
        const int y0 = int((1 - uv.yMax()) * Font::kAtlasSize), y1 = int((1 - uv.yMin()) * Font::kAtlasSize);
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += coverage[size_t(y) * Font::kAtlasSize + x] > 0;
        EXPECT_GT(ink, 0) << uint32_t(cp);
    }
    // Characters that are not in the atlas are skipped above, so a nearly empty atlas would pass
    // the loop. This count rules that out.
    EXPECT_GT(glyphs, 300);
    // Glyph boxes scale with the requested size.
    Rect a, b, uv;
    ASSERT_TRUE(f->GlyphQuad(U'Ł', 20, a, uv));
    ASSERT_TRUE(f->GlyphQuad(U'Ł', 40, b, uv));
    EXPECT_NEAR(b.height, 2 * a.height, 1e-3);
}

TEST(Font, MissingFileLogsAndLabelsStayEmpty) {
    // The capture has to exist before the load, or the error would be logged with nobody
    // listening.
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Font file not found: /nonexistent/font.ttf"));
    TextSettings s;  // no font at all
    TextLayout l = TextLayout::Build("Hello", s, Rect(0, 0, 100, 100));
    // Without a font there is nothing to measure with, so the result has no lines at all, not even
    // an empty one.
    EXPECT_TRUE(l.quads.empty());
    EXPECT_TRUE(l.lines.empty());
    // A configured path that is gone makes the styled faces fall back, not fail.
    Font::SetDefaultPath("/nonexistent/font.ttf", FontStyle::Bold);
    // This compares the pointers: the fallback is the regular face itself, not a second copy of
    // it.
    EXPECT_EQ(Font::Default(FontStyle::Bold), Font::Default());
}

TEST(Utf8, DecodesPolishAndReplacesBrokenBytes) {
    // Six letters in ten bytes: z and a take one each, the other four take two each.
    EXPECT_EQ(Utf8::Decode("zażółć").size(), 6u);
    // The bytes are C5 82: five bits from the first and six from the second give 5 * 64 + 2 = 322,
    // which is 0x142.
    EXPECT_EQ(Utf8::Decode("ł")[0], char32_t{0x142});
    struct Case {
        std::string bytes;
        std::u32string want;
    };
    // Each unusable byte becomes one U+FFFD and decoding goes on with the next byte. The three
    // surrogate bytes therefore give three replacements, and the y after the stray byte survives.
    const Case cases[] = {
        {"a\xC5", U"a\uFFFD"},              // truncated two-byte sequence
        {"\xC0\xAF", U"\uFFFD\uFFFD"},      // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xF0\x9F\x90\x9F", U"\U0001F41F"},  // fish, four bytes
        {"x\x80y", U"x\uFFFDy"},             // stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.want) << c.bytes;
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(kPolish)), kPolish);
}

TEST(RichText, TagsStyleTheTextAndUnknownMarkupStaysLiteral) {
    auto sprites = TextSpriteAsset::Default();
    struct Case {
        const char* text;
        const char* visible;  // characters that remain, in order
    };
    // An opening tag with an unknown name or a bad value stays as text, but a closing tag with
    // nothing to close vanishes. In the bad colour case the opening tag is therefore visible and
    // its closing tag is not.
    const Case literal[] = {
        {"a < b", "a < b"},       {"<3", "<3"},
        {"<unknown>x", "<unknown>x"}, {"<color=nothex>x</color>", "<color=nothex>x"},
        {"x</b>y", "xy"},         {"<b>x", "x"},
        {"line<br>two", "line\ntwo"}, {"<size=abc>x", "<size=abc>x"},
    };
    for (const Case& c : literal) {
        std::string got;
        for (const TextItem& it : RichText::Parse(c.text, 30, true, sprites.get()))
            if (!it.isSprite()) Utf8::Append(got, it.character);
        EXPECT_EQ(got, c.visible) << c.text;
    }

    // Each visible character becomes one item carrying its own style, so the indices below are B
    // 0, n 1, c 2, s 3, h 4 and i 5.
    auto items = RichText::Parse("<b>B</b>n<color=#ff8000>c<size=20>s</size></color><size=50%>h</size><i>i</i>", 30, true,
                                 sprites.get());
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(items[5].italic);
    EXPECT_FALSE(items[4].italic);
    EXPECT_TRUE(items[0].bold);
    EXPECT_FALSE(items[1].bold);
    EXPECT_FALSE(items[1].hasColor);
    EXPECT_TRUE(items[2].hasColor);
    // The green part is hex 80, which is 128 of 255.
    EXPECT_NEAR(items[2].color.g, 128 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(items[2].size, 30);
    // The inner size tag changes only the size. The colour of the enclosing tag still holds, as
    // the next check shows.
    EXPECT_FLOAT_EQ(items[3].size, 20);
    EXPECT_TRUE(items[3].hasColor);
    // The size of 20 was closed before this tag, so 50% is taken of the base size 30 and gives 15.
    EXPECT_FLOAT_EQ(items[4].size, 15);
    EXPECT_FALSE(items[4].hasColor);

    // With markup off every character shows.
    EXPECT_EQ(RichText::Parse("<b>x</b>", 30, false, sprites.get()).size(), 8u);
    // Icons are stripped along with the tags, but the space in front of the icon stays: six
    // letters and one space.
    EXPECT_EQ(RichText::StripTags("<color=red>Zażółć</color> <sprite=0>"), "Zażółć ");
}

TEST(RichText, SpriteTagsPickIconsByIndexOrName) {
    auto sprites = TextSpriteAsset::Default();
    ASSERT_EQ(sprites->size(), 2u);
    EXPECT_EQ(sprites->Get(0)->sprite, ProceduralSprites::Coin());
    EXPECT_EQ(sprites->Get(1)->sprite, ProceduralSprites::Gem());
    struct Case {
        const char* text;
        std::vector<int> icons;
    };
    const Case cases[] = {
        {"<sprite=0> 250", {0}},
        {"<sprite index=1>", {1}},
        {"<sprite name=\"gem\"><sprite name=coin>", {1, 0}},
        {"<sprite=7>", {}},           // no such icon: dropped, not shown as text
        {"<sprite name=\"pearl\">", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        int characters = 0;
        for (const TextItem& it : RichText::Parse(c.text, 30, true, sprites.get())) {
            if (it.isSprite()) got.push_back(it.sprite);
            else ++characters;
        }
        EXPECT_EQ(got, c.icons) << c.text;
        // For the first case the stripped text is " 250", so four characters are expected beside
        // the icon. The byte length serves as the character count because these texts are ASCII. A
        // dropped icon must leave no characters behind.
        EXPECT_EQ(characters, c.icons.empty() ? 0 : static_cast<int>(RichText::StripTags(c.text).size())) << c.text;
    }
    // An extra attribute after the index must not stop the tag from being read as an icon.
    auto tinted = RichText::Parse("<sprite=0 tint=1>", 30, true, sprites.get());
    ASSERT_EQ(tinted.size(), 1u);
    EXPECT_TRUE(tinted[0].spriteTint);
}

TEST(TextLayout, SingleLineWidthIsTheSumOfAdvancesAndKerning) {
    FontPtr f = Font::Default();
    TextSettings s = Settings(36);
    // Nine characters, one of them a space. The space has an advance but no quad, hence the eight
    // quads expected at the end.
    const std::u32string word = U"Łódź żółw";
    float want = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        // Kerning belongs to a pair, so the first letter has none.
        if (i > 0) want += f->Kerning(word[i - 1], word[i], 36);
        want += f->Advance(word[i], 36);
    }
    // The rectangle is far wider than the word, so wrapping cannot split it and the single line
    // can be compared with the sum.
    TextLayout l = TextLayout::Build(Utf8::Encode(word), s, Rect(0, 0, 1000, 100));
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_NEAR(l.lines[0].width, want, 1e-3);
    EXPECT_NEAR(l.preferredWidth, want, 1e-3);
    EXPECT_NEAR(l.preferredHeight, f->LineHeight(36), 1e-3);
    // Every visible letter got a quad from the atlas.
    EXPECT_EQ(l.quads.size(), word.size() - 1);
}

TEST(TextLayout, WrapsAtSpacesAndAlignsEachLine) {
    const std::string text = "Zażółć gęślą jaźń, źdźbło łąki";
    TextSettings s = Settings(36);
    // Centred on the origin, with x from -150 to 150 and y from -200 to 200, so a mix-up of edge
    // and centre shows in the numbers.
    const Rect rect(-150, -200, 300, 400);
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        TextLayout l = TextLayout::Build(text, s, rect);
        ASSERT_GE(l.lines.size(), 2u);
        std::string joined;
        float height = 0;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const TextLine& line = l.lines[i];
            EXPECT_LE(line.width, rect.width + 0.01f);
            const float expectX = c.column == 0 ? rect.xMin()
                                  : c.column == 1 ? rect.xMin() + (rect.width - line.width) / 2
                                                  : rect.xMax() - line.width;
            EXPECT_NEAR(line.x, expectX, 1e-3);
            std::string t = LineText(l, static_cast<int>(i));
            // Lines break after spaces, never inside these words.
            if (i + 1 < l.lines.size()) {
                // The space at which a line breaks stays at the end of that line. This is why the
                // joined lines give back the source text exactly.
                EXPECT_EQ(t.back(), ' ') << t;
            }
            joined += t;
            height += line.height;
        }
        EXPECT_EQ(joined, text);
        const float top = l.lines.front().top;
        // The y axis points up, so the block hangs down from its top. A block 100 high has its top
        // at 200, 50 or -100 for top, middle and bottom.
        const float expectTop = c.row == 0 ? rect.yMax() : c.row == 1 ? rect.center().y + height / 2 : rect.yMin() + height;
        EXPECT_NEAR(top, expectTop, 1e-3);
        EXPECT_NEAR(l.preferredHeight, height, 1e-3);
        // Glyphs of every line stay within the rectangle horizontally.
        for (const TextQuad& q : l.quads) {
            // The slack of 3 is there because a glyph's box may reach a little past the advance
            // that the line width is made of.
            EXPECT_GE(q.box.xMin(), rect.xMin() - 3);
            EXPECT_LE(q.box.xMax(), rect.xMax() + 3);
        }
    }
}

TEST(TextLayout, LongWordsBreakInsideAndHardBreaksAlwaysBreak) {
    TextSettings s = Settings(36);
    // There is no space to wrap at, so the only way to keep within 200 is to break inside the
    // word.
    TextLayout l = TextLayout::Build("Konstantynopolitańczykowianeczka", s, Rect(0, 0, 200, 1000));
    ASSERT_GE(l.lines.size(), 3u);
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, 200.01f);

    TextLayout hard = TextLayout::Build("a\nb\n", s, Rect(0, 0, 1000, 1000));
    EXPECT_EQ(hard.lines.size(), 3u);  // the trailing break opens an empty last line
    // With horizontal overflow the width of the rectangle no longer causes breaks, even at the
    // spaces.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayout wide = TextLayout::Build("one two three four five", s, Rect(0, 0, 50, 1000));
    EXPECT_EQ(wide.lines.size(), 1u);
    EXPECT_GT(wide.lines[0].width, 50);
}

TEST(TextLayout, TruncateDropsLinesThatDoNotFitOverflowKeepsThem) {
    TextSettings s = Settings(36);
    const float lh = Font::Default()->LineHeight(36);
    // Room for two and a half lines. The third line fits only in part, and must be dropped whole.
    const Rect rect(0, 0, 1000, lh * 2.5f);
    TextLayout cut = TextLayout::Build("one\ntwo\nthree", s, rect);
    EXPECT_EQ(cut.lines.size(), 2u);
    // The total still counts the dropped line, so a caller can tell how much text there was.
    EXPECT_EQ(cut.totalLines, 3);
    EXPECT_TRUE(cut.truncated);
    // A quad leads to its line through its item's placement. No quad of the third line, index 2,
    // may remain.
    for (const TextQuad& q : cut.quads) EXPECT_LT(cut.placements[q.item].line, 2);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout all = TextLayout::Build("one\ntwo\nthree", s, rect);
    EXPECT_EQ(all.lines.size(), 3u);
    EXPECT_FALSE(all.truncated);
    EXPECT_NEAR(all.preferredHeight, 3 * lh, 1e-3);
}

TEST(TextLayout, InlineIconsSitInTheLineAtFontSize) {
    TextSettings s = Settings(40);
    TextLayout l = TextLayout::Build("<sprite=0> 250 <sprite=1>", s, Rect(0, 0, 1000, 100));
    // These pointers refer to quads inside the layout, so they hold only as long as its quad list
    // is left unchanged.
    std::vector<const TextQuad*> icons;
    const TextQuad* firstDigit = nullptr;
    for (const TextQuad& q : l.quads) {
        // A quad with a sprite is an icon and one without is a glyph. Spaces make no quads, so the
        // first glyph found is the 2.
        if (q.sprite) icons.push_back(&q);
        else if (!firstDigit) firstDigit = &q;
    }
    ASSERT_EQ(icons.size(), 2u);
    ASSERT_NE(firstDigit, nullptr);
    EXPECT_EQ(icons[0]->sprite, ProceduralSprites::Coin());
    EXPECT_EQ(icons[1]->sprite, ProceduralSprites::Gem());
    EXPECT_NEAR(icons[0]->box.height, 40, 1e-3);
    EXPECT_LT(icons[0]->box.xMax(), firstDigit->box.xMin());
    EXPECT_GT(icons[1]->box.xMin(), firstDigit->box.xMax());
    // The icon straddles the baseline like a capital letter with a little descent.
    const float baseline = l.lines[0].baseline;
    EXPECT_LT(icons[0]->box.yMin(), baseline);
    // The icon is 40 high, so a top above baseline + 30 leaves less than 10 of it below the
    // baseline.
    EXPECT_GT(icons[0]->box.yMax(), baseline + 30);
    // The icons count in the measured width.
    TextLayout plain = TextLayout::Build(" 250 ", s, Rect(0, 0, 1000, 100));
    // The plain text is the same string without its two icons, so the difference in width must be
    // more than two icons of 40.
    EXPECT_GT(l.preferredWidth, plain.preferredWidth + 2 * 40);
}
