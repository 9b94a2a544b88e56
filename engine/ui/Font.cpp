/*
 * Loads TrueType files through stb_truetype, shares them by path, and answers text measurement and
 * glyph drawing queries. Init fills a table of glyph indices and advances for a fixed character
 * set, which is all the metric calls need besides the font data. Bake later packs those glyphs
 * into one coverage image and adds their boxes to the same table; GlyphQuad, atlasCoverage and
 * texture each trigger it when needed. Because baking and kerning happen on demand, const methods
 * change the font's internal state.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo font{};
};

namespace {

// In the order of the FontStyle values, which index this array and the one in DefaultPathSlot.
const char* const kStylePaths[4] = {Font::kDefaultPath, Font::kDefaultBoldPath, Font::kDefaultItalicPath,
                                    Font::kDefaultBoldItalicPath};

std::string& DefaultPathSlot(FontStyle style) {
    static std::string paths[4] = {kStylePaths[0], kStylePaths[1], kStylePaths[2], kStylePaths[3]};
    // The mask keeps the index within 0 to 3 whatever value is cast to FontStyle.
    return paths[static_cast<int>(style) & 3];
}
// Loaded faces are read-only assets shared by every label; a reset only puts the paths back.
std::map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}
StaticReset resetPaths([] {
    for (int i = 0; i < 4; ++i) DefaultPathSlot(static_cast<FontStyle>(i)) = kStylePaths[i];
});

std::vector<char32_t> BuildCharacterSet() {
    std::vector<char32_t> set;
    for (char32_t c = 0x20; c <= 0x7E; ++c) set.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) set.push_back(c);
    for (char32_t c = 0x100; c <= 0x17F; ++c) set.push_back(c);
    // Dashes, quotes (Polish opens with U+201E), bullets, ellipsis, per mille, currency, arrows,
    // small triangles (lists and arrows), stars, check and cross marks, and the replacement character.
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2022, 0x2026,
                       0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x221E,
                       0x25B8, 0x25BE, 0x25C2, 0x2605, 0x2606, 0x2713, 0x2715, 0xFFFD})
        set.push_back(c);
    return set;
}

// The left character takes the high 32 bits, so order counts: 'A' then 'V' gives
// 0x0000004100000056, and 'V' then 'A' a different key.
uint64_t PairKey(char32_t a, char32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

}  // namespace

const std::vector<char32_t>& Font::CharacterSet() {
    static const std::vector<char32_t> set = BuildCharacterSet();
    return set;
}

// Defined here because unique_ptr needs the complete Info type to delete it, and the header only
// declares it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Str("Font file not found: ", path));
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<Font> font(new Font());
    if (!font->Init(path, std::move(data))) {
        Log::Error(Str("Not a usable TrueType font: ", path));
        return nullptr;
    }
    // Only usable fonts are stored, so a failed path is read and logged again on each call. The
    // cache's own reference keeps a font loaded after its last label is gone.
    cache.emplace(path, font);
    return font;
}

std::shared_ptr<Font> Font::Default(FontStyle style) {
    if (style == FontStyle::Normal) return Load(DefaultPathSlot(style));
    const std::string& path = DefaultPathSlot(style);
    // Checking the cache first avoids opening the file on every call for a styled face.
    if (Cache().count(path) == 0) {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) return Default();  // a missing styled face is not worth an error: draw regular
    }
    auto font = Load(path);
    // Reached with null when the file exists but is no usable font; Load has then logged an error.
    // The fallback ends there, since the regular style never falls back further.
    return font ? font : Default();
}

void Font::SetDefaultPath(std::string path, FontStyle style) { DefaultPathSlot(style) = std::move(path); }
const std::string& Font::defaultPath(FontStyle style) { return DefaultPathSlot(style); }

bool Font::Init(std::string path, std::vector<unsigned char> data) {
    path_ = std::move(path);
    data_ = std::move(data);
    // stb_truetype is given no length, so data too short to hold a font header is refused before
    // it reads any.
    if (data_.size() < 12) return false;
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0) return false;
    info_ = std::make_unique<Info>();
    // stb_truetype keeps a pointer to these bytes rather than a copy, so data_ must not be changed
    // or resized while info_ is in use.
    if (!stbtt_InitFont(&info_->font, data_.data(), offset)) return false;
    stbtt_GetFontVMetrics(&info_->font, &ascentUnits_, &descentUnits_, &lineGapUnits_);
    for (char32_t cp : CharacterSet()) {
        const int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp));
        // Index 0 means the font lacks the character. The space is kept even then, because Resolve
        // turns control characters into it.
        if (index == 0 && cp != U' ') continue;
        Glyph g;
        g.index = index;
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&info_->font, index, &g.advanceUnits, &lsb);
        glyphs_.emplace(cp, g);
    }
    // A face without a plain 'a' is treated as unusable for labels, and Load returns null for it.
    return glyphs_.count(U'a') != 0;
}

// Pixels per font unit for an em of the given size: with 2048 units per em, size 16 gives 1/128,
// so an advance of 1024 units becomes 8.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, size); }

float Font::Ascent(float size) const { return ascentUnits_ * Scale(size); }
float Font::Descent(float size) const { return descentUnits_ * Scale(size); }
float Font::LineGap(float size) const { return lineGapUnits_ * Scale(size); }
// The descent is negative, so subtracting it adds its depth: 1600, -400 and a gap of 48 make 2048
// units.
float Font::LineHeight(float size) const { return (ascentUnits_ - descentUnits_ + lineGapUnits_) * Scale(size); }

char32_t Font::Resolve(char32_t cp) const {
    // A newline is left out of the space rule and, having no glyph, comes back as the fallback
    // character, so line breaks must be handled before this call.
    if (cp == U'\t' || (cp < 0x20 && cp != U'\n') || cp == 0x7F) return U' ';
    if (glyphs_.count(cp)) return cp;
    if (glyphs_.count(0xFFFD)) return 0xFFFD;
    return U'?';
}

float Font::Advance(char32_t cp, float size) const {
    auto it = glyphs_.find(cp);
    if (it == glyphs_.end()) return 0.0f;
    return it->second.advanceUnits * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const uint64_t key = PairKey(left, right);
    auto k = kerning_.find(key);
    if (k == kerning_.end()) {
        auto a = glyphs_.find(left);
        auto b = glyphs_.find(right);
        float units = 0.0f;
        if (a != glyphs_.end() && b != glyphs_.end())
            units = static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, a->second.index, b->second.index));
        // Stored in font units, so one entry serves every size. Pairs without kerning are stored
        // as 0 and not looked up again.
        k = kerning_.emplace(key, units).first;
    }
    return k->second * Scale(size);
}

void Font::Bake() const {
    if (baked_) return;
    // Set before the work, so a failed start is not tried again; the image then stays blank and
    // the boxes stay empty.
    baked_ = true;
    coverage_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    std::vector<int> codepoints;
    for (char32_t cp : CharacterSet())
        if (glyphs_.count(cp)) codepoints.push_back(static_cast<int>(cp));
    // Starts zeroed, so a glyph that finds no room keeps an empty box and GlyphQuad returns false
    // for it.
    std::vector<stbtt_packedchar> packed(codepoints.size());

    stbtt_pack_context pc{};
    // The 0 means rows without gaps, and the 1 is a pixel of padding that keeps bilinear filtering
    // from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, coverage_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        Log::Error(Str("Font atlas could not be started for ", path_));
        return;
    }
    stbtt_PackSetOversampling(&pc, kOversample, kOversample);
    stbtt_pack_range range{};
    // A positive size here means height from ascent to descent, not the em size that callers use;
    // GlyphQuad converts between them.
    range.font_size = kBakePixelHeight;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (!stbtt_PackFontRanges(&pc, data_.data(), offset, &range, 1))
        Log::Warning(Str("Font atlas is full; some glyphs of ", path_, " will not show"));
    stbtt_PackEnd(&pc);

    for (size_t i = 0; i < codepoints.size(); ++i) {
        Glyph& g = glyphs_[static_cast<char32_t>(codepoints[i])];
        const stbtt_packedchar& p = packed[i];
        g.x0 = p.x0;
        g.y0 = p.y0;
        g.x1 = p.x1;
        g.y1 = p.y1;
        g.xoff = p.xoff;
        g.yoff = p.yoff;
        g.xoff2 = p.xoff2;
        g.yoff2 = p.yoff2;
    }
}

bool Font::GlyphQuad(char32_t cp, float size, Rect& box, Rect& uv) const {
    Bake();
    auto it = glyphs_.find(cp);
    if (it == glyphs_.end()) return false;
    const Glyph& g = it->second;
    if (g.x1 <= g.x0 || g.y1 <= g.y0) return false;
    // From bake pixels to the caller's em size. With 2048 units per em and 2560 from ascent to
    // descent, size 16 gives (16/2048) / (32/2560) = 0.625.
    const float f = Scale(size) / stbtt_ScaleForPixelHeight(&info_->font, kBakePixelHeight);
    // The packer's offsets grow downwards, so the lower edge is -yoff2: offsets -20 and 4 with f =
    // 0.5 give a box starting at -2 with height 12.
    box = Rect(g.xoff * f, -g.yoff2 * f, (g.xoff2 - g.xoff) * f, (g.yoff2 - g.yoff) * f);
    const float inv = 1.0f / kAtlasSize;
    // The texture's rows go bottom first, so the packer's row y lands at v = 1 - y / size.
    uv = Rect(g.x0 * inv, 1.0f - g.y1 * inv, (g.x1 - g.x0) * inv, (g.y1 - g.y0) * inv);
    return true;
}

const std::vector<uint8_t>& Font::atlasCoverage() const {
    Bake();
    return coverage_;
}

std::shared_ptr<Texture2D> Font::texture() const {
    if (texture_) return texture_;
    Bake();
    std::vector<Color32> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    for (int y = 0; y < kAtlasSize; ++y) {
        // Texture row 0 takes the last atlas row, 1023. This flip and the one in GlyphQuad's uv
        // belong together; changing only one would show the wrong glyphs.
        const uint8_t* src = coverage_.data() + static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize;
        Color32* dst = pixels.data() + static_cast<size_t>(y) * kAtlasSize;
        for (int x = 0; x < kAtlasSize; ++x) dst[x] = Color32(255, 255, 255, src[x]);
    }
    texture_ = Texture2D::FromPixels(kAtlasSize, kAtlasSize, std::move(pixels), false);
    texture_->SetName("FontAtlas " + path_);
    texture_->SetFilterMode(FilterMode::Bilinear);
    texture_->SetWrapMode(TextureWrapMode::Clamp);
    return texture_;
}

}  // namespace engine
