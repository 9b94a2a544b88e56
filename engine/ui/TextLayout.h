#pragma once
// Lays a label out in a rectangle: wrapping at spaces (or inside a word too long for a line), hard
// breaks at '\n', alignment on both axes, truncation of lines that do not fit, rich text styles and
// inline icons. Pure geometry: the result is boxes in the rectangle's own space (y up), ready to be
// turned into quads, plus the sizes layout groups and hit tests ask for. Needs no GPU.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    FontPtr font;              // regular face; null lays out nothing
    FontPtr boldFont;          // faces for <b>, <i> and both; null falls back to `font`
    FontPtr italicFont;
    FontPtr boldItalicFont;
    float fontSize = 32.0f;    // em size in canvas units
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    TextSpriteAssetPtr spriteAsset;  // null: the default asset (coin, gem)

    // The default styled faces when `font` is the default face, else `font` for every style.
    static TextSettings ForFont(FontPtr font);
};

// A glyph or an icon placed in the rectangle.
struct TextQuad {
    Rect box;           // local space, y up
    Rect uv;            // in the texture of `font` (a glyph) or of `sprite` (an icon)
    const Font* font = nullptr;
    SpritePtr sprite;
    bool hasColor = false;  // false: the label's colour
    bool tint = true;       // icons are drawn untinted unless asked
    Color color;
    int item = 0;           // index into TextLayout::items
};

struct TextLine {
    float baseline = 0;     // y of the baseline, local space
    float top = 0;          // top of the line box
    float height = 0;       // line box height (line height times spacing)
    float x = 0;            // left edge after alignment
    float width = 0;        // without trailing spaces
    int firstItem = 0;      // range of items on the line (the break character belongs to it)
    int itemCount = 0;
};

// Where each item landed (for carets and tests); x is the left edge of its advance.
struct TextItemPlacement {
    int line = -1;          // -1: truncated away
    float x = 0;
    float advance = 0;
};

struct TextLayout {
    std::vector<TextItem> items;
    std::vector<TextItemPlacement> placements;
    std::vector<TextLine> lines;  // the lines shown (after truncation)
    std::vector<TextQuad> quads;
    int totalLines = 0;           // lines before truncation
    bool truncated = false;
    // Width of the longest line laid out without wrapping, and the height of all lines at the
    // rectangle's width: what the label would like to be given.
    float preferredWidth = 0;
    float preferredHeight = 0;
    // Bounds of the shown lines' boxes (local space).
    Rect textBounds;

    static TextLayout Build(std::string_view text, const TextSettings& settings, const Rect& rect);
};

}  // namespace engine
