#pragma once
// PNG and JPEG decoding and PNG writing for textures, backgrounds and screenshots. Player images are
// untrusted: files over 32 MB, images over 8192 pixels on a side or over 50 million pixels, and JPEGs
// of more than 500 scans (a progressive file can make the decoder work for minutes) are refused with a
// log line, and a damaged or truncated file gives a clear error and no image, never a crash.
// Pixels are RGBA8 with rows bottom first (pixel (0, 0) is the bottom-left corner, as in Texture2D).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

// Decoded pixels. (Named apart from the interface's Image widget.)
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, rows bottom first
};

enum class ImageFormat { Unknown, Png, Jpeg };

// What a decode accepts. The defaults hold for every file the game reads; tools and the fuzzer may
// pass tighter ones.
struct ImageLimits {
    size_t maxFileBytes = 32u * 1024u * 1024u;
    int maxSide = 8192;
    int64_t maxPixels = 50'000'000;
    int maxJpegScans = 500;
};

class ImageCodec {
public:
    static constexpr size_t kMaxFileBytes = ImageLimits{}.maxFileBytes;
    static constexpr int kMaxSide = ImageLimits{}.maxSide;
    static constexpr int64_t kMaxPixels = ImageLimits{}.maxPixels;

    // From the first bytes (the signatures), not the file name.
    static ImageFormat DetectFormat(std::span<const uint8_t> bytes);

    // `what` names the source in log lines (a path, "background 2").
    static std::optional<ImageData> Decode(std::span<const uint8_t> bytes, std::string_view what = "image",
                                           const ImageLimits& limits = {});
    static std::optional<ImageData> DecodeFile(const std::string& path);
    // Whole file, refusing files over kMaxFileBytes; false after a log line.
    static bool ReadFile(const std::string& path, std::vector<uint8_t>& out);

    // PNG of the pixels (rows bottom first in memory, written top first as image files are).
    static std::vector<uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);
    static bool WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels);
    // JPEG at quality 1..100 (alpha dropped); used for tests and exports.
    static std::vector<uint8_t> EncodeJpeg(int width, int height, std::span<const Color32> pixels, int quality = 90,
                                           bool progressive = false);
};

}  // namespace engine
