#pragma once
// A TrueType face with its glyph atlas. Metrics (advances, kerning, line heights) come straight from
// the font file at any size, so layout and hit tests work headless; the atlas is baked on first use of
// glyph boxes (1024x1024, glyphs at 32 px with 2x2 oversampling) and handed to the renderer as one
// white texture whose alpha is the coverage.
//
// Sizes are em sizes in the caller's units (canvas units for labels). Boxes are relative to the pen
// on the baseline with y up.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakePixelHeight = 32.0f;
    static constexpr int kOversample = 2;
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kDefaultItalicPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    static constexpr const char* kDefaultBoldItalicPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";

    // Loads (once per path, then shared) a TTF file; nullptr after an error line when it cannot be
    // read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The game's face in a style, from the configured paths. A missing styled face falls back to
    // the regular one without complaint; a missing regular face logs an error and gives nullptr.
    static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Normal);
    static std::shared_ptr<Font> DefaultBold() { return Default(FontStyle::Bold); }
    static void SetDefaultPath(std::string path, FontStyle style = FontStyle::Normal);
    static const std::string& defaultPath(FontStyle style = FontStyle::Normal);

    // Every character the atlas holds: printable ASCII, Latin-1, Latin Extended-A (Polish and the
    // other European Latin letters) and common punctuation and symbols.
    static const std::vector<char32_t>& CharacterSet();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }

    // Line metrics at an em size: ascent above the baseline (positive), descent below it (negative),
    // the gap between lines, and ascent - descent + gap.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineGap(float size) const;
    float LineHeight(float size) const;

    // The character the label will actually show: itself when the atlas holds it, otherwise U+FFFD,
    // otherwise '?'. Tabs and other controls show as a space.
    char32_t Resolve(char32_t cp) const;
    bool InAtlas(char32_t cp) const { return glyphs_.count(cp) != 0; }
    // Horizontal advance of a resolved character and the kerning between two resolved characters.
    float Advance(char32_t cp, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    // Box of the glyph's bitmap (relative to the pen, y up) and its uv rectangle in the atlas. False
    // for characters without ink (spaces). Bakes the atlas on first call.
    bool GlyphQuad(char32_t cp, float size, Rect& box, Rect& uv) const;

    // The atlas texture (baked on first call).
    std::shared_ptr<Texture2D> texture() const;
    // The atlas coverage, row 0 at the top as the packer wrote it (tests and tools).
    const std::vector<uint8_t>& atlasCoverage() const;
    bool atlasBaked() const { return baked_; }

private:
    Font() = default;
    struct Glyph {
        int index = 0;          // glyph index in the font
        int advanceUnits = 0;   // font units
        // Atlas box at the bake size, from the packer (top-left origin, y down offsets).
        uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;
    };
    bool Init(std::string path, std::vector<unsigned char> data);
    void Bake() const;
    float Scale(float size) const;

    std::string path_;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    int ascentUnits_ = 0, descentUnits_ = 0, lineGapUnits_ = 0;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::unordered_map<uint64_t, float> kerning_;
    mutable bool baked_ = false;
    mutable std::vector<uint8_t> coverage_;
    mutable std::shared_ptr<Texture2D> texture_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
