// Feeds arbitrary bytes to the image decoding that player pictures go through (PNG and JPEG with
// their limits) and to the scaling of a decoded picture. Decoding must never crash, hang or read
// out of bounds; a refusal always has its error line, and a picture that decodes has exactly the
// pixels its size says, within the limits.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/PlayerImageLoader.h"

namespace {

int g_errors = 0;

// Tighter than the game's so that a header claiming a huge picture costs milliseconds, not seconds;
// the checks are the same code at any numbers.
engine::ImageLimits Limits() {
    engine::ImageLimits l;
    l.maxFileBytes = 1u << 20;
    l.maxSide = 2048;
    l.maxPixels = 1 << 22;
    l.maxJpegScans = 100;
    return l;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoLevel(static_cast<engine::LogLevel>(3));
    engine::Log::AddSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) ++g_errors;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::ImageLimits limits = Limits();
    g_errors = 0;
    const auto image = engine::ImageCodec::Decode(std::span<const uint8_t>(data, size), "fuzz", limits);
    if (!image) {
        if (g_errors == 0) __builtin_trap();  // refused without saying why
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > limits.maxSide || image->height > limits.maxSide) __builtin_trap();
    if (static_cast<int64_t>(image->width) * image->height > limits.maxPixels) __builtin_trap();
    if (image->pixels.size() != static_cast<size_t>(image->width) * image->height) __builtin_trap();
    // The loader's scaling of what decoded: a few rows toward a small size, reading every source
    // row and column it maps to.
    auto source = engine::Texture2D::FromPixels(image->width, image->height, image->pixels, false);
    auto target = engine::Texture2D::Create(1 + image->width % 17, 1 + image->height % 13, false);
    for (int y = 0; y < target->height(); ++y) game::PlayerImageLoader::ScaleRow(*source, *target, y);
    return 0;
}
