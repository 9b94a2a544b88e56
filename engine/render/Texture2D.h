#pragma once
// A 2D texture with its RGBA8 pixels kept on the CPU: read and write them freely, then Apply() to send
// them to the GPU (without Apply the GPU keeps the old picture). Pixel (0, 0) is the bottom-left
// corner and rows are stored bottom first (see Texture.h).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D : public Texture {
public:
    // Largest side accepted anywhere (creation, decoding, resizing).
    static constexpr int kMaxSize = 8192;

    // A w x h texture of transparent black. Sizes are clamped to 1..kMaxSize.
    static std::shared_ptr<Texture2D> Create(int width, int height, bool mipChain = true);
    // From RGBA8 bytes (4 per pixel, rows bottom first). Too few bytes: the rest stays transparent.
    static std::shared_ptr<Texture2D> FromRGBA8(int width, int height, std::span<const uint8_t> rgba,
                                                bool mipChain = true);
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::vector<Color32> pixels,
                                                 bool mipChain = true);
    // Decodes a PNG or JPEG file (limits and failures as in ImageCodec); nullptr after a log line.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path, bool mipChain = true);
    // Shared 1x1 textures used for unset samplers.
    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();

    Texture2D(int width, int height, bool mipChain = true);

    // Replaces size and pixels with a decoded PNG or JPEG. False (texture unchanged) on a bad image.
    bool LoadImage(std::span<const uint8_t> fileBytes);

    // Out-of-range coordinates are clamped to the edge.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Bilinear sample at uv (0..1, wraps by the wrap mode).
    Color GetPixelBilinear(float u, float v) const;
    // Out-of-range writes are ignored.
    void SetPixel(int x, int y, const Color& c);
    void SetPixel32(int x, int y, const Color32& c);

    // Row by row from the bottom, width * height entries.
    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Wrong-sized arrays are refused with a log line.
    bool SetPixels(std::span<const Color> pixels);
    bool SetPixels32(std::span<const Color32> pixels);
    // Direct access for bulk edits (call Apply afterwards).
    Color32* data() { return pixels_.data(); }
    const Color32* data() const { return pixels_.data(); }

    // New size, pixels cleared to transparent black.
    bool Reinitialize(int width, int height);
    // A separate texture with the same pixels and settings (a private copy to paint on).
    std::shared_ptr<Texture2D> Clone() const;

    // Sends the pixels to the GPU at the next draw.
    void Apply(bool updateMipmaps = true);

    bool mipmaps() const { return mipmaps_; }

private:
    std::vector<Color32> pixels_;
    bool mipmaps_ = true;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace engine
