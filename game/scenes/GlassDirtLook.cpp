/*
 * Paints the dirt picture of a pane from hashed noise and keeps each finished picture for reuse.
 * For rounds its arguments to a key and calls Paint on a miss; Paint takes the pixel size from
 * SizeFor, prepares a coarse haze grid and per-column streaks, then blends them pixel by pixel.
 * Positions are converted to metres before the noise is sampled. All randomness comes from
 * position and seed, so no state besides the cache is carried between calls.
 */
#include "game/scenes/GlassDirtLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace game {

namespace {

// Unsigned wrap-around is intended, and negative coordinates convert cleanly. The shifts fold high
// bits into the low ones, which are the bits that Lattice and the grain read.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFu) / 65535.0f; }

// Does not clamp: t must already lie in 0 to 1, as it does for the fractions in Noise and the
// clamped value in SmoothStep.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise in [0, 1].
float Noise(float x, float y, uint32_t seed) {
    // Floor rather than a plain cast keeps the fraction in 0 to 1 for negative input too: -0.25
    // falls in cell -1 at 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// The weights add up to 1, so the sum stays in [0, 1] like its three layers.
float Fbm(float x, float y, uint32_t seed) {
    return 0.55f * Noise(x, y, seed) + 0.3f * Noise(x * 2.1f, y * 2.1f, seed + 1) + 0.15f * Noise(x * 4.3f, y * 4.3f, seed + 2);
}

// The edges may be given in falling order to get a falling ramp: SmoothStep(0.07, 0, x) is 1 at x
// = 0 and 0 from 0.07 up. They must differ, since their distance is the divisor.
float SmoothStep(float e0, float e1, float x) { return Smooth(std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f)); }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

std::shared_ptr<engine::Texture2D> Paint(float wm, float hm, float waterLine, uint32_t seed) {
    int W = 1, H = 1;
    GlassDirtLook::SizeFor(wm, hm, W, H);
    // The haze and blotches are smooth: painted on a coarse grid and read back bilinearly.
    const int step = 4, gw = W / step + 2, gh = H / step + 2;
    // The two extra nodes guarantee a right and upper neighbour for each pixel: a width of 1000
    // gives 252 nodes, and pixel 999 reads nodes 249 and 250. Even a width of 1 has two.
    std::vector<float> film(static_cast<size_t>(gw * gh)), blotch(film.size());
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i) {
            const float x = static_cast<float>(i * step) / static_cast<float>(W) * wm;
            const float y = static_cast<float>(j * step) / static_cast<float>(H) * hm;
            film[static_cast<size_t>(j * gw + i)] = Fbm(x * 9.0f, y * 9.0f, seed);
            // Noise below 0.5 leaves no blotch, 0.64 gives half and 0.78 or more a full one. The
            // shifted position and seed keep blotches from following the haze.
            blotch[static_cast<size_t>(j * gw + i)] = SmoothStep(0.5f, 0.78f, Fbm(x * 3.2f + 7.0f, y * 3.2f, seed + 11));
        }
    auto grid = [&](const std::vector<float>& g, float px, float py) {
        const float gx = px / step, gy = py / step;
        const int i = std::min(static_cast<int>(gx), gw - 2), j = std::min(static_cast<int>(gy), gh - 2);
        const float tx = gx - static_cast<float>(i), ty = gy - static_cast<float>(j);
        const float a = g[static_cast<size_t>(j * gw + i)], b = g[static_cast<size_t>(j * gw + i + 1)];
        const float c = g[static_cast<size_t>((j + 1) * gw + i)], d = g[static_cast<size_t>((j + 1) * gw + i + 1)];
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    };
    // Streaks: per column, how strong a run is and how far down it reaches from the water line.
    std::vector<float> streak(static_cast<size_t>(W)), reach(static_cast<size_t>(W)), edge(static_cast<size_t>(W));
    for (int x = 0; x < W; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(W), xm = u * wm;
        // A constant second coordinate turns the noise into a one-dimensional profile across the
        // pane, with cells about 7 and 22 mm wide.
        const float s = Noise(xm * 140.0f, 0.5f, seed + 21) * 0.6f + Noise(xm * 45.0f, 3.5f, seed + 22) * 0.4f;
        streak[static_cast<size_t>(x)] = std::pow(SmoothStep(0.45f, 0.95f, s), 1.5f);
        // Between 0.03 and 0.25 metres; the constant part keeps the later division by reach away
        // from zero.
        reach[static_cast<size_t>(x)] = 0.03f + 0.22f * Noise(xm * 11.0f, 9.5f, seed + 23);
        // Full at either side and gone 6 cm inwards.
        edge[static_cast<size_t>(x)] = SmoothStep(0.06f, 0.0f, std::min(u, 1.0f - u) * wm);
    }
    // With no dry band the streaks still start at a height, at most 1.2 times the pane's, so they
    // enter from above already partly faded.
    const float waterY = std::min(waterLine, 1.2f) * hm;
    const engine::Color32 algae(92, 108, 58, 255), dark(58, 70, 38, 255), lime(206, 210, 196, 255);
    std::vector<engine::Color32> px(static_cast<size_t>(W) * static_cast<size_t>(H));
    for (int y = 0; y < H; ++y) {
        // Row 0 is the lower end of the pane: the dirt along the bottom is strongest where ym is
        // 0.
        const float ym = (static_cast<float>(y) + 0.5f) / static_cast<float>(H) * hm;
        const float bottom = SmoothStep(0.07f, 0.0f, ym);
        // A bell curve that drops to 0.37 at 6 mm from the water line and to about 0.02 at 12 mm.
        const float line = waterLine < 1.0f ? std::exp(-std::pow((ym - waterY) / 0.006f, 2.0f)) : 0.0f;
        // Passes from 1 under water to 0 above it across 8 mm, so the wet and dry formulas
        // cross-fade without a hard step.
        const float below = waterLine < 1.0f ? SmoothStep(waterY + 0.004f, waterY - 0.004f, ym) : 1.0f;
        for (int x = 0; x < W; ++x) {
            const size_t xi = static_cast<size_t>(x);
            const float f = grid(film, static_cast<float>(x), static_cast<float>(y));
            const float b = grid(blotch, static_cast<float>(x), static_cast<float>(y));
            const float down = std::max(0.0f, waterY - ym);
            const float s = streak[xi] * std::exp(-down / reach[xi]) * below;
            // Squaring f keeps light haze thin: 0.5 adds 0.155, 1 adds 0.62. The terms can add up
            // to more than 1; the clamp below caps them at 0.86.
            float a = (0.06f + 0.62f * f * f + 0.34f * b + 0.35f * bottom + 0.25f * edge[xi]) * below + 0.5f * s;
            // Dry glass above the water only gathers a little dust.
            a += (1.0f - below) * (0.06f + 0.12f * f);
            a = std::max(a, line * 0.9f);
            const float grain = static_cast<float>(Hash(x, y, seed + 31) & 0xFFu) / 255.0f - 0.5f;
            a = std::clamp(a + grain * 0.05f, 0.0f, 0.86f);
            const float lightness = std::clamp(0.55f * line + 0.5f * s + (1.0f - below) * 0.6f, 0.0f, 1.0f);
            const float shade = std::clamp(b * 0.8f + bottom * 0.4f, 0.0f, 1.0f);
            // Mixes bytes into a float, so the inner result goes through Byte before it is mixed
            // again toward lime.
            auto mix = [](uint8_t p, uint8_t q, float t) { return static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t; };
            const float r = mix(Byte(mix(algae.r, dark.r, shade)), lime.r, lightness);
            const float g = mix(Byte(mix(algae.g, dark.g, shade)), lime.g, lightness);
            const float bl = mix(Byte(mix(algae.b, dark.b, shade)), lime.b, lightness);
            px[static_cast<size_t>(y) * static_cast<size_t>(W) + xi] = engine::Color32(Byte(r), Byte(g), Byte(bl), Byte(a * 255.0f));
        }
    }
    return engine::Texture2D::FromPixels(W, H, std::move(px));
}

}  // namespace

// Scales both sides by one density to keep the proportions: 1.5 by 0.6 m gives 1024 by 410 pixels,
// 0.5 by 0.3 m gives 500 by 300. The 0.001 floor prevents a division by zero, and the clamp gives
// even a zero side one pixel.
void GlassDirtLook::SizeFor(float wm, float hm, int& width, int& height) {
    const float longest = std::max({wm, hm, 0.001f});
    const float density = std::min(PixelsPerMetre, static_cast<float>(MaxSide) / longest);
    width = std::clamp(static_cast<int>(std::lround(wm * density)), 1, MaxSide);
    height = std::clamp(static_cast<int>(std::lround(hm * density)), 1, MaxSide);
}

// Sizes are compared in whole millimetres and the water line in thousandths, so panes that differ
// by less can share the picture painted first.
std::shared_ptr<engine::Texture2D> GlassDirtLook::For(float wm, float hm, float waterLine, uint32_t seed) {
    using Key = std::tuple<int, int, int, uint32_t>;
    static std::map<Key, std::shared_ptr<engine::Texture2D>> cache;
    static engine::StaticReset reset([] { cache.clear(); });
    const Key key{static_cast<int>(std::lround(wm * 1000.0f)), static_cast<int>(std::lround(hm * 1000.0f)),
                  static_cast<int>(std::lround(waterLine * 1000.0f)), seed};
    // A new key inserts an empty pointer, which the next line fills through the same reference.
    auto& slot = cache[key];
    if (!slot) slot = Paint(wm, hm, waterLine, seed);
    return slot;
}

}  // namespace game
