#pragma once
// Markup of labels: <b>, <i>, <color=#rrggbb> (also #rgb, #rrggbbaa and a few names), <size=N>
// (canvas units; N% of the label's size, +N / -N relative to it), <br>, and inline icons
// <sprite=N>, <sprite index=N>, <sprite name="coin"> (add tint=1 to colour the icon like the text).
// Closing tags pop the last opening of their kind; a closing tag without an opening is dropped.
// Anything that is not one of these tags is shown literally, so "<3" or "a < b" read as typed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class TextSpriteAsset;

// One character or inline icon with its style, in reading order.
struct TextItem {
    char32_t character = 0;  // 0 for an icon
    int sprite = -1;         // icon index into the sprite asset, -1 for a character
    bool bold = false;
    bool italic = false;
    bool hasColor = false;   // false: the label's own colour
    bool spriteTint = false;
    Color color;
    float size = 0.0f;       // em size in canvas units
    int sourceOffset = 0;    // byte offset in the source text where it starts

    bool isSprite() const { return sprite >= 0; }
};

class RichText {
public:
    // With markup off every character is literal. Icons whose index or name the asset lacks are
    // dropped (an asset of null drops them all).
    static std::vector<TextItem> Parse(std::string_view text, float baseSize, bool markup,
                                       const TextSpriteAsset* sprites);
    // The text a reader sees, tags removed and icons left out.
    static std::string StripTags(std::string_view text);
    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; false leaves `out` unchanged.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
