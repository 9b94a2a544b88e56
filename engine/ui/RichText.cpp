/*
 * Turns marked-up label text into a flat list of styled characters and icons, and reads the colour
 * and size values used in tags. RichText::Parse walks the text from front to back, hands what lies
 * between a '<' and the next '>' to ParseTag, and then either changes the running style or emits
 * an item carrying a copy of it. Bold and italic are counters, while colours and sizes are stacks
 * whose top is in force, so nested tags undo in order. Helpers report unusable input as nullopt or
 * false, which lets Parse fall back to showing a tag as typed.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Counted from the '<' up to but not including the '>', so at most 127 bytes fit between the
// brackets; with a wider gap the '<' is plain text.
constexpr size_t kMaxTagLength = 128;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which the bytes of
    // multi-byte UTF-8 characters have where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays. Trimming comes first, so
// spaces inside the quotes are kept.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// The whole trimmed string has to be a number: "12abc" stops short of the end and gives nullopt,
// as does an empty string. std::from_chars rejects a leading '+', so it is removed to let "+4"
// through as 4.
std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Unlike ParseFloat this keeps a leading '+', so "+1" gives nullopt, as does a number too large
// for int.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A tag split into its name, its own value (<name=value>) and further attributes (key=value).
struct Tag {
    bool closing = false;
    std::string name;
    std::optional<std::string> value;
    std::vector<std::pair<std::string, std::string>> attributes;

    // If a key was given twice the first one wins. ParseTag lower-cases keys but not values, so
    // `key` must be passed in lower case.
    std::optional<std::string> Attribute(std::string_view key) const {
        for (auto& [k, v] : attributes)
            if (k == key) return v;
        return std::nullopt;
    }
};

// Splits "name=value key=value key="quoted value"" on spaces outside quotes.
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    body = Trim(body);
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        body = Trim(body);
    }
    if (body.empty()) return std::nullopt;
    std::vector<std::string_view> parts;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i <= body.size(); ++i) {
        // One step past the end reads as a space, which flushes the last part inside the loop.
        // Within an open quote that space is swallowed, and the check after the loop rejects the
        // tag.
        const char c = i < body.size() ? body[i] : ' ';
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (i > start) parts.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    }
    if (quote || parts.empty()) return std::nullopt;
    for (size_t p = 0; p < parts.size(); ++p) {
        std::string_view part = parts[p];
        const size_t eq = part.find('=');
        // Without an '=' eq is npos and substr takes the whole part, so "b" becomes a key with no
        // value. Spaces around the '=' spoil a tag: "size = 20" splits into three parts, and the
        // second has an empty key.
        std::string key = Lower(Trim(part.substr(0, eq)));
        if (key.empty()) return std::nullopt;
        std::optional<std::string> value;
        if (eq != std::string_view::npos) value = std::string(Unquote(part.substr(eq + 1)));
        if (p == 0) {
            tag.name = key;
            // Stays unset when there was no '=', which lets Parse tell <b> from <b=>. Attributes
            // lose that difference and store an empty string.
            tag.value = value;
        } else {
            tag.attributes.emplace_back(key, value.value_or(""));
        }
    }
    return tag;
}

// Works out a size against `base`. With a base of 36, "50%" gives 18, "1.5em" 54, "+4" 40, "-4"
// 32, and "20" or "20px" 20. Negative results are refused, so "-40" gives nullopt.
std::optional<float> ParseSize(std::string_view value, float base) {
    value = Trim(value);
    if (value.empty()) return std::nullopt;
    if (value.back() == '%') {
        auto pct = ParseFloat(value.substr(0, value.size() - 1));
        if (!pct || *pct < 0) return std::nullopt;
        return base * *pct / 100.0f;
    }
    // Requiring more than two characters sends a bare "em" or "px" on to ParseFloat, which refuses
    // it, and keeps `value` non-empty for the front() call below.
    if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "em") {
        auto em = ParseFloat(value.substr(0, value.size() - 2));
        if (!em || *em < 0) return std::nullopt;
        return base * *em;
    }
    if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px") value.remove_suffix(2);
    const bool relative = value.front() == '+' || value.front() == '-';
    auto n = ParseFloat(value);
    if (!n) return std::nullopt;
    const float size = relative ? base + *n : *n;
    if (size < 0) return std::nullopt;
    return size;
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // All digits are checked before the length is looked at, so the lambdas below never meet
        // HexDigit's -1.
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        auto pair = [&](size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
        // Repeats the digit: 8 stands for 0x88, as 8 * 17 = 136, and f for 255, which gives 1.0.
        auto single = [&](size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
        switch (hex.size()) {
            case 3: out = Color(single(0), single(1), single(2), 1); return true;
            case 4: out = Color(single(0), single(1), single(2), single(3)); return true;
            case 6: out = Color(pair(0), pair(2), pair(4), 1); return true;
            case 8: out = Color(pair(0), pair(2), pair(4), pair(6)); return true;
            default: return false;
        }
    }
    static const std::pair<const char*, Color> kNamed[] = {
        {"black", Color(0, 0, 0, 1)},          {"white", Color(1, 1, 1, 1)},
        {"red", Color(1, 0, 0, 1)},            {"green", Color(0, 1, 0, 1)},
        {"blue", Color(0, 0, 1, 1)},           {"yellow", Color(1, 0.92f, 0.016f, 1)},
        {"orange", Color(1, 0.5f, 0, 1)},      {"purple", Color(0.63f, 0.13f, 0.94f, 1)},
        {"grey", Color(0.5f, 0.5f, 0.5f, 1)},  {"gray", Color(0.5f, 0.5f, 0.5f, 1)},
    };
    const std::string name = Lower(value);
    for (auto& [n, c] : kNamed) {
        if (name == n) {
            out = c;
            return true;
        }
    }
    return false;
}

std::vector<TextItem> RichText::Parse(std::string_view text, float baseSize, bool markup,
                                      const TextSpriteAsset* sprites) {
    std::vector<TextItem> items;
    items.reserve(text.size());
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;

    // Snapshots the style in force, so later tags cannot alter items already emitted.
    auto current = [&](int offset) {
        TextItem it;
        it.bold = bold > 0;
        it.italic = italic > 0;
        it.hasColor = !colors.empty();
        if (it.hasColor) it.color = colors.back();
        it.size = sizes.empty() ? baseSize : sizes.back();
        it.sourceOffset = offset;
        return it;
    };

    size_t pos = 0;
    while (pos < text.size()) {
        const int offset = static_cast<int>(pos);
        if (markup && text[pos] == '<') {
            // The first '>' ends the tag even inside quotes, so an attribute value cannot contain
            // one.
            const size_t end = text.find('>', pos + 1);
            if (end != std::string_view::npos && end - pos <= kMaxTagLength) {
                std::optional<Tag> tag = ParseTag(text.substr(pos + 1, end - pos - 1));
                bool handled = false;
                if (tag) {
                    const std::string& n = tag->name;
                    if (tag->closing) {
                        // Only the name counts here, so "</color=red>" pops just like "</color>".
                        // Names without a closing form, such as "</br>", stay text.
                        handled = true;
                        if (n == "b") bold = std::max(0, bold - 1);
                        else if (n == "i") italic = std::max(0, italic - 1);
                        else if (n == "color") { if (!colors.empty()) colors.pop_back(); }
                        else if (n == "size") { if (!sizes.empty()) sizes.pop_back(); }
                        else handled = false;
                    } else if (n == "b" && !tag->value) {
                        ++bold;
                        handled = true;
                    } else if (n == "i" && !tag->value) {
                        ++italic;
                        handled = true;
                    } else if (n == "br" && !tag->value) {
                        TextItem it = current(offset);
                        it.character = U'\n';
                        items.push_back(it);
                        handled = true;
                    } else if (n == "color" && tag->value) {
                        Color c;
                        if (ParseColor(*tag->value, c)) {
                            colors.push_back(c);
                            handled = true;
                        }
                    } else if (n == "size" && tag->value) {
                        // Relative sizes build on the enclosing size: in a label of size 36, two
                        // nested <size=50%> give 18 and then 9.
                        const float base = sizes.empty() ? baseSize : sizes.back();
                        if (auto s = ParseSize(*tag->value, base)) {
                            sizes.push_back(*s);
                            handled = true;
                        }
                    } else if (n == "sprite") {
                        // Later sources override earlier ones: the tag's own value, then index,
                        // then name if there is an asset. An unreadable index also clears the
                        // earlier value, so "<sprite=0 index=x>" emits nothing.
                        std::optional<int> index;
                        if (tag->value) index = ParseInt(*tag->value);
                        if (auto i = tag->Attribute("index")) index = ParseInt(*i);
                        if (auto nm = tag->Attribute("name"); nm && sprites) index = sprites->Find(*nm);
                        if (tag->value || tag->Attribute("index") || tag->Attribute("name")) {
                            handled = true;  // a well-formed icon tag never shows as text
                            if (index && sprites && sprites->Get(*index)) {
                                TextItem it = current(offset);
                                it.sprite = *index;
                                auto tint = tag->Attribute("tint");
                                it.spriteTint = tint && (*tint == "1" || Lower(*tint) == "true");
                                // A readable colour replaces the one from enclosing tags and turns
                                // tinting on whatever tint says; an unreadable one leaves both as
                                // they were.
                                if (auto col = tag->Attribute("color")) {
                                    Color c;
                                    if (ParseColor(*col, c)) {
                                        it.hasColor = true;
                                        it.spriteTint = true;
                                        it.color = c;
                                    }
                                }
                                items.push_back(it);
                            }
                        }
                    }
                }
                // An unhandled tag falls through with pos still on its '<', so only that character
                // is emitted and the rest is scanned again: "<foo<b>" shows "<foo" and still turns
                // bold on.
                if (handled) {
                    pos = end + 1;
                    continue;
                }
            }
        }
        TextItem it = current(offset);
        // Nothing else moves pos on this path, so the loop relies on Utf8::Next to step past the
        // character it returns.
        it.character = Utf8::Next(text, pos);
        items.push_back(it);
    }
    return items;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    // Without an asset Parse drops the icon tags, while <br> still arrives as a newline and is
    // kept in the result.
    for (const TextItem& it : Parse(text, 1.0f, true, nullptr))
        if (!it.isSprite()) Utf8::Append(out, it.character);
    return out;
}

}  // namespace engine
