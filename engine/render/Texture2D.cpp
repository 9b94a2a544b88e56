/*
 * Holds RGBA8 pixels on the CPU and tells the renderer about changes through the version number in
 * the base class. The factory functions go through Create, so the pixel array matches the clamped
 * size, and they fill as many pixels as they were given. Pixel writes alone leave the version as
 * it was until Apply bumps it, while LoadImage and Reinitialize bump it through SetSize.
 */
#include "engine/render/Texture2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {
int ClampSide(int v) { return Mathf::Clamp(v, 1, Texture2D::kMaxSize); }

// Maps a coordinate outside 0..n-1 back into the row or column. With n = 4, Repeat turns -1 into
// 3, since the added n and second % n repair the negative remainder of C++. Mirror works on a
// period of 8: 4 gives 3, and -1 gives 7 and then 0, so edge pixels show twice.
int WrapCoord(int i, int n, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return Mathf::Clamp(i, 0, n - 1);
        case TextureWrapMode::Repeat: return ((i % n) + n) % n;
        case TextureWrapMode::Mirror: {
            int p = ((i % (2 * n)) + 2 * n) % (2 * n);
            return p < n ? p : 2 * n - 1 - p;
        }
    }
    return 0;
}
}  // namespace

Texture2D::Texture2D(int width, int height, bool mipChain)
    : Texture(ClampSide(width), ClampSide(height)), mipmaps_(mipChain) {
    pixels_.assign(static_cast<size_t>(this->width()) * this->height(), Color32(0, 0, 0, 0));
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, bool mipChain) {
    return std::make_shared<Texture2D>(width, height, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::FromRGBA8(int width, int height, std::span<const uint8_t> rgba, bool mipChain) {
    auto t = Create(width, height, mipChain);
    // Bytes beyond the texture and a trailing partial pixel are ignored: 10 bytes hold two whole
    // pixels.
    const size_t n = std::min(t->pixels_.size(), rgba.size() / 4);
    for (size_t i = 0; i < n; ++i) t->pixels_[i] = Color32(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, std::vector<Color32> pixels, bool mipChain) {
    auto t = Create(width, height, mipChain);
    if (pixels.size() == t->pixels_.size()) {
        t->pixels_ = std::move(pixels);
    } else {
        const size_t n = std::min(pixels.size(), t->pixels_.size());
        std::copy(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(n), t->pixels_.begin());
    }
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path, bool mipChain) {
    auto img = ImageCodec::DecodeFile(path);
    if (!img) return nullptr;
    auto t = FromPixels(img->width, img->height, std::move(img->pixels), mipChain);
    t->SetName(path);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    static auto t = FromPixels(1, 1, {Color32(255, 255, 255, 255)}, false);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    static auto t = FromPixels(1, 1, {Color32(0, 0, 0, 255)}, false);
    return t;
}

bool Texture2D::LoadImage(std::span<const uint8_t> fileBytes) {
    auto img = ImageCodec::Decode(fileBytes, name().empty() ? std::string_view("image") : std::string_view(name()));
    if (!img) return false;
    // Done only after decoding succeeded, so a failure leaves the texture alone; SetSize also
    // bumps the version, so no Apply is needed.
    SetSize(img->width, img->height);
    pixels_ = std::move(img->pixels);
    return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = Mathf::Clamp(x, 0, width() - 1);
    y = Mathf::Clamp(y, 0, height() - 1);
    return pixels_[static_cast<size_t>(y) * width() + x];
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half coordinates, hence the 0.5. For a width of 4, u = 0.5 gives fx =
    // 1.5, an even mix of columns 1 and 2; u = 0 gives -0.5, so x0 is -1 and the wrap mode picks
    // the column beyond the edge.
    const float fx = u * width() - 0.5f, fy = v * height() - 0.5f;
    const int x0 = Mathf::FloorToInt(fx), y0 = Mathf::FloorToInt(fy);
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        return Color(pixels_[static_cast<size_t>(WrapCoord(y, height(), wrapMode())) * width() +
                             WrapCoord(x, width(), wrapMode())]);
    };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::SetPixel32(int x, int y, const Color32& c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels_[static_cast<size_t>(y) * width() + x] = c;
}

void Texture2D::SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32(c)); }

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& p : pixels_) out.push_back(p);
    return out;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error(Str("SetPixels: ", pixels.size(), " pixels given for a ", width(), "x", height(), " texture"));
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Color32(pixels[i]);
    return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error(Str("SetPixels32: ", pixels.size(), " pixels given for a ", width(), "x", height(), " texture"));
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    return true;
}

bool Texture2D::Reinitialize(int width, int height) {
    // Refuses sizes that the constructor would clamp, before anything is changed.
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
        Log::Error(Str("Texture size ", width, "x", height, " refused (1..", kMaxSize, " per side)"));
        return false;
    }
    SetSize(width, height);
    pixels_.assign(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0));
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Clone() const {
    // The pixel vector is copied on the way in, so edits to the clone leave this texture alone.
    auto t = FromPixels(width(), height(), pixels_, mipmaps_);
    t->SetName(name());
    t->SetFilterMode(filterMode());
    t->SetWrapMode(wrapMode());
    return t;
}

// Only the version changes here; the renderer compares it with the one it last uploaded and sends
// the pixels when they differ.
void Texture2D::Apply(bool /*updateMipmaps*/) { BumpVersion(); }

}  // namespace engine
