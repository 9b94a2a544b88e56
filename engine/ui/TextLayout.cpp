/*
 * Turns a string into positioned quads for glyphs and icons, in passes that feed one another.
 * Build parses the text into items, measures them into a parallel array, cuts them into [first,
 * last) line ranges, gives each range a box, decides how many boxes are shown and then walks those
 * lines from the top down, placing items with a pen. Items, measures and placements share one
 * index, so a quad or a line leads back to its item. Preferred sizes and the total line count
 * ignore truncation, so the rectangle's height does not affect them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr float kFitSlack = 0.01f;  // rounding in sizes must not drop a line that was meant to fit
constexpr float kIconGap = 0.05f;   // space each side of an inline icon, in em

struct Measure {
    const Font* face = nullptr;
    // Hard breaks keep 0 as well, so the item after an icon or a break is never kerned against it.
    char32_t cp = 0;        // resolved character (0 for icons)
    float kernBefore = 0;   // adjustment against the previous item on the same line
    float advance = 0;
    float ascent = 0;
    // Zero or below, since it reaches down from the baseline: line boxes take the minimum, and
    // ascent minus descent is the full extent.
    float descent = 0;
    float lineHeight = 0;
    bool space = false;
    bool newline = false;
};

// A missing styled face falls back to the regular one, so the result is null only when s.font is
// null, and Build returns before measuring in that case.
const Font* FaceFor(const TextSettings& s, bool bold, bool italic) {
    const FontPtr* pick = &s.font;
    if (bold && italic) pick = &s.boldItalicFont;
    else if (bold) pick = &s.boldFont;
    else if (italic) pick = &s.italicFont;
    return *pick ? pick->get() : s.font.get();
}

}  // namespace

TextSettings TextSettings::ForFont(FontPtr font) {
    TextSettings s;
    if (font && font == Font::Default()) {
        s.boldFont = Font::Default(FontStyle::Bold);
        s.italicFont = Font::Default(FontStyle::Italic);
        s.boldItalicFont = Font::Default(FontStyle::BoldAndItalic);
    } else {
        s.boldFont = s.italicFont = s.boldItalicFont = font;
    }
    // Moved last because both branches above still read font. A null font takes the else branch
    // and leaves all four faces null.
    s.font = std::move(font);
    return s;
}

TextLayout TextLayout::Build(std::string_view text, const TextSettings& s, const Rect& rect) {
    TextLayout out;
    // Held for the whole call, so the entries looked up by the measuring and placing passes stay
    // alive.
    TextSpriteAssetPtr asset = s.spriteAsset ? s.spriteAsset : TextSpriteAsset::Default();
    out.items = RichText::Parse(text, s.fontSize, s.richText, asset.get());
    const size_t n = out.items.size();
    out.placements.assign(n, {});
    // Without a font the items are still returned, but each placement keeps line -1 and the sizes
    // stay zero.
    if (!s.font) return out;

    const bool styleBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    const bool styleItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    std::vector<Measure> m(n);
    for (size_t i = 0; i < n; ++i) {
        TextItem& it = out.items[i];
        // The label's style is added to the tags' style and written back to the item, so a bold
        // label stays bold throughout and callers see the final flags.
        it.bold = it.bold || styleBold;
        it.italic = it.italic || styleItalic;
        Measure& me = m[i];
        me.face = FaceFor(s, it.bold, it.italic);
        me.ascent = me.face->Ascent(it.size);
        me.descent = me.face->Descent(it.size);
        me.lineHeight = me.face->LineHeight(it.size);
        if (it.isSprite()) {
            const TextSpriteAsset::Entry* e = asset->Get(it.sprite);
            const float h = it.size * e->scale;
            const Vector2 sz = e->sprite ? e->sprite->size() : Vector2(1, 1);
            // Keeps the sprite's aspect ratio: at size 32 and scale 1 a 64x32 sprite is 32 high
            // and 64 wide, and with a 1.6 gap on each side it advances 67.2. A sprite without
            // height becomes a square.
            const float w = sz.y > 0 ? h * sz.x / sz.y : h;
            me.advance = w + 2.0f * kIconGap * it.size;
            // A tall icon moves the baseline down through the ascent, but lineHeight stays the
            // font's, so the line box does not grow.
            me.ascent = std::max(me.ascent, h + e->baselineOffset * it.size);
            continue;
        }
        if (it.character == U'\n') {
            me.newline = true;
            continue;
        }
        me.cp = me.face->Resolve(it.character);
        me.space = me.cp == U' ' || me.cp == 0xA0;
        me.advance = me.face->Advance(me.cp, it.size);
        // Kerning applies only between neighbours of the same face and size, because a pair value
        // from one face means nothing for a glyph of another.
        if (i > 0 && m[i - 1].face == me.face && m[i - 1].cp != 0 && !m[i - 1].newline &&
            out.items[i - 1].size == it.size) {
            me.kernBefore = me.face->Kerning(m[i - 1].cp, me.cp, it.size);
        }
    }

    // Width of a run of items laid on one line: the first one's kerning against what came before
    // does not count, and trailing spaces and the break character hang outside.
    auto runWidth = [&](size_t first, size_t last) {
        float w = 0;
        float solid = 0;
        for (size_t i = first; i < last; ++i) {
            if (m[i].newline) break;
            w += (i == first ? 0.0f : m[i].kernBefore) + m[i].advance;
            // The width is recorded only at non-space items, so with advances of 10 and no kerning
            // "ab  " measures 20, not 40.
            if (!m[i].space) solid = w;
        }
        return solid;
    };

    // Preferred width: lines broken only at hard breaks.
    {
        size_t start = 0;
        // Runs one step past the end so that the last line is closed like one that ends in a
        // break.
        for (size_t i = 0; i <= n; ++i) {
            if (i == n || m[i].newline) {
                out.preferredWidth = std::max(out.preferredWidth, runWidth(start, i));
                start = i + 1;
            }
        }
    }

    // Break into lines: [first, last) ranges.
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wrap ? rect.width + kFitSlack : std::numeric_limits<float>::infinity();
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t lineStart = 0;
    float x = 0;
    // Index of the latest space on the current line, or -1 for none; signed so that it can hold
    // -1.
    long lastSpace = -1;
    for (size_t i = 0; i < n; ++i) {
        if (m[i].newline) {
            ranges.emplace_back(lineStart, i + 1);
            lineStart = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        float w = (i == lineStart ? 0.0f : m[i].kernBefore) + m[i].advance;
        // Spaces never start a new line; they hang past the edge. Requiring i > lineStart leaves
        // at least one item on each line, so an item wider than the rectangle still gets placed
        // and the loop ends. It repeats because the part of a word carried over may itself be too
        // wide with this item added.
        while (!m[i].space && i > lineStart && x + w > maxWidth) {
            size_t next;
            if (lastSpace >= static_cast<long>(lineStart)) {
                next = static_cast<size_t>(lastSpace) + 1;  // break after the last space
            } else {
                next = i;  // a word longer than the line: break inside it
            }
            ranges.emplace_back(lineStart, next);
            lineStart = next;
            lastSpace = -1;
            x = 0;
            // The items carried to the new line are measured again, as the first of them loses its
            // kerning. With advances of 10, no kerning and width 45, the last b of "aa bb" would
            // reach 50: the line breaks after the space, x restarts at 10 for the first b, and the
            // second b ends at 20.
            for (size_t k = lineStart; k < i; ++k) x += (k == lineStart ? 0.0f : m[k].kernBefore) + m[k].advance;
            w = (i == lineStart ? 0.0f : m[i].kernBefore) + m[i].advance;
        }
        if (m[i].space) lastSpace = static_cast<long>(i);
        x += w;
    }
    // Adds the unfinished last line, an empty line after a final break ("a\n" gives [0,2) and
    // [2,2)), and one empty range for empty text.
    if (lineStart < n || ranges.empty() || (n > 0 && m[n - 1].newline)) ranges.emplace_back(lineStart, n);

    // Line boxes.
    const float baseAscent = s.font->Ascent(s.fontSize);
    const float baseDescent = s.font->Descent(s.fontSize);
    const float baseLineHeight = s.font->LineHeight(s.fontSize);
    struct Box {
        float ascent, descent, height, width;
    };
    std::vector<Box> boxes;
    boxes.reserve(ranges.size());
    for (auto [first, last] : ranges) {
        Box b{0, 0, 0, runWidth(first, last)};
        bool any = false;
        for (size_t i = first; i < last; ++i) {
            // A break counts towards the height only when it is alone on its line, so a blank line
            // takes the height of the break's own size and style.
            if (m[i].newline && i != first) continue;
            b.ascent = std::max(b.ascent, m[i].ascent);
            b.descent = std::min(b.descent, m[i].descent);
            b.height = std::max(b.height, m[i].lineHeight);
            any = true;
        }
        // Reached only for an empty range, which has no item to take metrics from.
        if (!any) b = Box{baseAscent, baseDescent, baseLineHeight, 0};
        b.height *= s.lineSpacing;
        boxes.push_back(b);
    }
    out.totalLines = static_cast<int>(ranges.size());
    for (const Box& b : boxes) out.preferredHeight += b.height;
    if (n == 0) {
        out.preferredHeight = 0;
        out.totalLines = 0;
    }

    size_t shown = n == 0 ? 0 : boxes.size();
    float shownHeight = 0;
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 0;
        for (size_t l = 0; l < boxes.size() && n > 0; ++l) {
            // Stops at the first line that does not fit, even if a later one is shorter. Three
            // lines of 40 in a height of 100 show two, as 120 exceeds 100.01.
            if (shownHeight + boxes[l].height > rect.height + kFitSlack) break;
            shownHeight += boxes[l].height;
            ++shown;
        }
        out.truncated = n > 0 && shown < boxes.size();
    } else {
        for (size_t l = 0; l < shown; ++l) shownHeight += boxes[l].height;
    }

    // Depends on the order of TextAnchor, three per row: LowerCenter is 7, giving row 2 and column
    // 1.
    const int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const int col = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    // The block is aligned by the height of the shown lines only, so truncated text is still
    // centred or rests on the bottom edge.
    float top = row == 0 ? rect.yMax() : (row == 1 ? rect.center().y + shownHeight * 0.5f : rect.yMin() + shownHeight);
    bool haveBounds = false;
    for (size_t l = 0; l < shown; ++l) {
        const auto [first, last] = ranges[l];
        const Box& b = boxes[l];
        TextLine line;
        line.top = top;
        line.height = b.height;
        // Splits the spare height evenly above and below the text. With height 40, ascent 24 and
        // descent -8 the spare is 8, so the baseline is 4 + 24 = 28 below the top.
        line.baseline = top - (b.height - (b.ascent - b.descent)) * 0.5f - b.ascent;
        line.width = b.width;
        line.x = col == 0 ? rect.xMin() : (col == 1 ? rect.xMin() + (rect.width - b.width) * 0.5f : rect.xMax() - b.width);
        line.firstItem = static_cast<int>(first);
        line.itemCount = static_cast<int>(last - first);
        float pen = line.x;
        for (size_t i = first; i < last; ++i) {
            if (i != first) pen += m[i].kernBefore;
            TextItemPlacement& p = out.placements[i];
            p.line = static_cast<int>(l);
            p.x = pen;
            p.advance = m[i].advance;
            const TextItem& it = out.items[i];
            if (it.isSprite()) {
                const TextSpriteAsset::Entry* e = asset->Get(it.sprite);
                TextQuad q;
                const float h = it.size * e->scale;
                // Recovers the icon's width by taking the two gaps back off the advance set while
                // measuring.
                const float w = m[i].advance - 2.0f * kIconGap * it.size;
                q.box = Rect(pen + kIconGap * it.size, line.baseline + e->baselineOffset * it.size, w, h);
                q.sprite = e->sprite;
                q.uv = e->sprite ? e->sprite->uv() : Rect(0, 0, 1, 1);
                q.hasColor = it.hasColor;
                q.color = it.color;
                q.tint = it.spriteTint;
                q.item = static_cast<int>(i);
                out.quads.push_back(q);
            } else if (!m[i].newline && !m[i].space) {
                Rect box, uv;
                // A glyph without a quad draws nothing, yet the pen still moves on by its advance.
                if (m[i].face->GlyphQuad(m[i].cp, it.size, box, uv)) {
                    TextQuad q;
                    q.box = Rect(pen + box.x, line.baseline + box.y, box.width, box.height);
                    q.uv = uv;
                    // A plain pointer that does not own the face, so the fonts in the settings
                    // must outlive the layout.
                    q.font = m[i].face;
                    q.hasColor = it.hasColor;
                    q.color = it.color;
                    q.item = static_cast<int>(i);
                    out.quads.push_back(q);
                }
            }
            pen += m[i].advance;
        }
        const Rect lineBox(line.x, top - b.height, b.width, b.height);
        if (!haveBounds) {
            out.textBounds = lineBox;
            haveBounds = true;
        } else {
            out.textBounds = Rect::MinMaxRect(std::min(out.textBounds.xMin(), lineBox.xMin()),
                                              std::min(out.textBounds.yMin(), lineBox.yMin()),
                                              std::max(out.textBounds.xMax(), lineBox.xMax()),
                                              std::max(out.textBounds.yMax(), lineBox.yMax()));
        }
        out.lines.push_back(line);
        top -= b.height;
    }
    return out;
}

}  // namespace engine
