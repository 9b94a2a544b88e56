/*
 * Paints the pictures pixel by pixel on the CPU and keeps them in function statics, so later calls
 * return the finished sprite until a static reset drops it. Scene and SwimmingFish draw on a
 * Canvas of float colours that becomes a texture at the end, while Bubble fills its bytes
 * directly. Row 0 is the bottom and y grows upwards. Layers cover what was painted before them, so
 * the order of the blocks in Scene matters. The scatter comes from Hash with fixed seeds, which
 * makes the picture the same on every run.
 */
#include "game/screens/TankPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

namespace game {

namespace {

using engine::Color;
using engine::Mathf;

// Mixes the three numbers into a repeatable value from 0 to 1, both ends included. The arithmetic
// is unsigned because it relies on wrapping around, which would be undefined for signed integers.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth 1D noise along x.
float Wave(float x, int seed) {
    // floor and not a plain cast, so negative x works too: -0.3 gives i = -1 and f = 0.7. For x =
    // 2.25 the weight s is 0.156, so the result is about 84% Hash(2) and 16% Hash(3).
    const int i = static_cast<int>(std::floor(x));
    const float f = x - static_cast<float>(i), s = f * f * (3 - 2 * f);
    return Mathf::Lerp(Hash(i, 0, seed), Hash(i + 1, 0, seed), s);
}

// Eases from 0 at e0 to 1 at e1. The edges may be given in falling order, which turns the ramp
// round: Smooth(1, 0.9, x) is 1 up to 0.9 and 0 from 1 on. They must differ, or the division is by
// zero.
float Smooth(float e0, float e1, float x) {
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A grid of float colours stored row by row, so many layers can be blended without rounding to
// bytes in between. At does not check its coordinates; Blend does.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
    int w() const { return w_; }
    int h() const { return h_; }
    Color& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    void Blend(int x, int y, const Color& c, float a) {
        // Shapes may reach past the border; the part outside is dropped here.
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
        Color& d = At(x, y);
        // Alpha is mixed along with the colour, which SwimmingFish needs to make a fish appear on
        // its clear ground.
        d = Color::Lerp(d, c, Mathf::Clamp01(a));
    }
    // A soft-edged ellipse.
    void Ellipse(float cx, float cy, float rx, float ry, const Color& c, float alpha = 1.0f) {
        // Two pixels of margin make up for the cast to whole pixels.
        for (int y = static_cast<int>(cy - ry - 2); y <= static_cast<int>(cy + ry + 2); ++y)
            for (int x = static_cast<int>(cx - rx - 2); x <= static_cast<int>(cx + rx + 2); ++x) {
                // Distance from the centre measured in radii, so 1 is the rim in every direction.
                const float dx = (static_cast<float>(x) - cx) / rx, dy = (static_cast<float>(y) - cy) / ry;
                const float d = std::sqrt(dx * dx + dy * dy);
                // The soft rim is two pixels wide along the longer radius. With radii 62 and 34
                // the colour is full up to d = 0.968 and gone at 1.
                Blend(x, y, c, alpha * Smooth(1.0f, 1.0f - 2.0f / std::max(rx, ry), d));
            }
    }
    std::shared_ptr<engine::Texture2D> Texture() const {
        std::vector<engine::Color32> out(px_.size());
        for (size_t i = 0; i < px_.size(); ++i) out[i] = engine::Color32(px_[i]);
        auto t = engine::Texture2D::FromPixels(w_, h_, std::move(out));
        t->Apply();
        return t;
    }

private:
    int w_, h_;
    std::vector<Color> px_;
};

// A leaf rising from (x0, y0): a curved ribbon, darker at the base.
void Leaf(Canvas& c, float x0, float y0, float height, float lean, float width, const Color& colour) {
    // One and a half steps per pixel of height, so y moves about two thirds of a pixel at a time
    // and no row is skipped. A height of 100 takes 150 steps.
    const int steps = static_cast<int>(height * 1.5f);
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // The square keeps the foot upright and bends the tip most: lean 0.25 and height 200 shift
        // the leaf 12.5 pixels at half height and nearly 50 at the top.
        const float x = x0 + lean * t * t * height, y = y0 + t * height;
        // Starts at about 0.31 of width, swells to roughly 0.8 of it below the middle and closes
        // to a point at the tip.
        const float half = width * std::sin(Mathf::PI * (0.1f + 0.9f * t)) * (1.0f - 0.5f * t);
        const Color shade = colour * (0.65f + 0.45f * t);
        for (int dx = static_cast<int>(-half - 1); dx <= static_cast<int>(half + 1); ++dx) {
            const float edge = 1.0f - Smooth(half - 1.0f, half + 0.5f, std::fabs(static_cast<float>(dx)));
            // The left half is 15% brighter, which gives the ribbon a lit side.
            c.Blend(static_cast<int>(x) + dx, static_cast<int>(y), shade * (1.0f + 0.15f * (dx < 0 ? 1.0f : 0.0f)), edge);
        }
    }
}

// A fish in profile facing `dir` (+1 right, -1 left): body, tail, eye.
void Fish(Canvas& c, float x, float y, float length, float dir, const Color& body, const Color& fin) {
    c.Ellipse(x, y, length * 0.38f, length * 0.16f, body);
    // A paler belly: y grows upwards, so the smaller y lies below the middle.
    c.Ellipse(x, y - length * 0.05f, length * 0.3f, length * 0.08f, Color::Lerp(body, Color::white(), 0.4f), 0.7f);
    // The tail starts at 0.36 of the length, just inside the body's end at 0.38, so no gap shows.
    // It runs on to about 0.61, which makes the whole fish roughly `length` long.
    const float tx = x - dir * length * 0.36f;
    for (int i = 0; i < static_cast<int>(length * 0.25f); ++i) {
        // The tail widens by 0.7 pixels on both sides per column. At length 64 it has 16 columns,
        // and the last spreads 11.5 pixels up and down.
        const float spread = static_cast<float>(i) * 0.7f + 1.0f;
        for (int k = static_cast<int>(-spread); k <= static_cast<int>(spread); ++k)
            c.Blend(static_cast<int>(tx - dir * static_cast<float>(i)), static_cast<int>(y) + k, fin, 0.9f);
    }
    c.Ellipse(x + dir * length * 0.24f, y + length * 0.03f, length * 0.035f, length * 0.035f, Color(0.05f, 0.05f, 0.07f, 1));
}

}  // namespace

engine::SpritePtr TankPicture::Scene() {
    static engine::SpritePtr sprite;
    // The callback empties the static, and the next call then paints the picture anew.
    static engine::StaticReset reset([] { sprite = nullptr; });
    if (sprite) return sprite;
    Canvas c(640, 360);
    const float sandTop = 70.0f;
    // Water: deep blue-green below, bright near the surface at the top, light falling in slanted shafts.
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            const float t = static_cast<float>(y) / static_cast<float>(c.h() - 1);
            // The exponent holds the dark colour longer on the way up: at half height the mix is
            // about 0.38 and not 0.5.
            Color water = Color::Lerp({0.03f, 0.20f, 0.26f, 1}, {0.30f, 0.66f, 0.68f, 1}, std::pow(t, 1.4f));
            // Points with equal slant lie on a line that moves 0.35 pixels left per row downwards,
            // which tilts the shafts.
            const float slant = static_cast<float>(x) + static_cast<float>(c.h() - y) * 0.35f;
            // Cubing leaves narrow bright bands, since 0.9 becomes 0.73 but 0.5 only 0.125. The
            // second factor fades them out towards the lower fifth.
            const float shaft = std::pow(Wave(slant / 38.0f, 3), 3.0f) * Smooth(0.2f, 1.0f, t);
            water = water + Color(0.35f, 0.45f, 0.40f, 0) * (shaft * 0.35f);
            c.At(x, y) = water;
        }
    // The surface line at the top, bright and rippled.
    for (int x = 0; x < c.w(); ++x) {
        // A ripple of 0 starts the fade at row 348, one of 2 at row 346; both reach full strength
        // at row 356.
        const float ripple = 4.0f * Wave(static_cast<float>(x) / 23.0f, 9);
        for (int y = c.h() - 14; y < c.h(); ++y)
            c.Blend(x, y, {0.75f, 0.92f, 0.92f, 1}, Smooth(static_cast<float>(c.h()) - 12.0f - ripple, static_cast<float>(c.h()) - 4.0f, static_cast<float>(y)) * 0.6f);
    }
    // Plants along the back: tall ribbons, broad swords and bushy stems.
    const Color greens[3] = {{0.20f, 0.45f, 0.22f, 1}, {0.30f, 0.58f, 0.26f, 1}, {0.42f, 0.62f, 0.22f, 1}};
    for (int i = 0; i < 46; ++i) {
        // The second argument of Hash picks the property (place, height, lean, width), so these
        // vary independently for one plant.
        const float x = 20.0f + 600.0f * Hash(i, 1, 5);
        // From 90 to 260 pixels. The tallest ends at row 342, just under the surface line.
        const float height = 90.0f + 170.0f * Hash(i, 2, 5);
        Leaf(c, x, sandTop + 12.0f, height, (Hash(i, 3, 5) - 0.5f) * 0.5f, 2.0f + 5.0f * Hash(i, 4, 5), greens[i % 3]);
    }
    // Stones and a piece of driftwood on the sand.
    c.Ellipse(170, sandTop + 8, 62, 34, {0.42f, 0.24f, 0.17f, 1});
    c.Ellipse(160, sandTop + 18, 44, 18, {0.55f, 0.32f, 0.22f, 1}, 0.6f);
    c.Ellipse(470, sandTop + 4, 46, 24, {0.50f, 0.50f, 0.48f, 1});
    c.Ellipse(465, sandTop + 12, 30, 10, {0.68f, 0.68f, 0.64f, 1}, 0.5f);
    for (int i = 0; i < 90; ++i) {
        const float t = static_cast<float>(i) / 90.0f;
        // Ninety overlapping discs form one branch, curving from (300, 76) with radius 7 up to
        // about (410, 136) with radius 3.
        c.Ellipse(300 + 110 * t, sandTop + 6 + 60 * t * t, 7 - 4 * t, 7 - 4 * t, {0.36f, 0.24f, 0.15f, 1});
    }
    // Sand: warm, rippled, brighter where the light falls.
    for (int y = 0; y < static_cast<int>(sandTop) + 14; ++y)
        for (int x = 0; x < c.w(); ++x) {
            // The sand's edge wanders between rows 70 and 78. It is painted after the stones and
            // so buries their lower parts.
            const float top = sandTop + 8.0f * Wave(static_cast<float>(x) / 60.0f, 4);
            if (static_cast<float>(y) > top) continue;
            const float grain = 0.9f + 0.1f * Hash(x, y, 7);
            // The sixth power leaves thin bright lines: 0.9 gives 0.53, while 0.5 gives less than
            // 0.02.
            const float caustic = std::pow(Wave(static_cast<float>(x) / 9.0f + static_cast<float>(y) * 0.05f, 8), 6.0f);
            const Color sand = Color(0.80f, 0.70f, 0.52f, 1) * (grain * (0.75f + 0.25f * static_cast<float>(y) / sandTop)) +
                               Color(0.2f, 0.2f, 0.15f, 0) * caustic;
            // Half covering at the edge itself and opaque from one row below it.
            c.Blend(x, y, sand, Smooth(top + 1.0f, top - 1.0f, static_cast<float>(y)));
        }
    // A few fish mid-water.
    Fish(c, 520, 120, 64, 1, {0.95f, 0.55f, 0.18f, 1}, {1.0f, 0.68f, 0.30f, 1});
    Fish(c, 420, 250, 44, -1, {0.75f, 0.82f, 0.88f, 1}, {0.85f, 0.30f, 0.45f, 1});
    Fish(c, 470, 180, 36, -1, {0.70f, 0.80f, 0.90f, 1}, {0.55f, 0.75f, 0.95f, 1});
    Fish(c, 120, 270, 40, 1, {0.90f, 0.62f, 0.45f, 1}, {0.95f, 0.75f, 0.55f, 1});
    // Darker towards the corners, so a title over the middle reads.
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            const float dx = static_cast<float>(x) / c.w() * 2 - 1, dy = static_cast<float>(y) / c.h() * 2 - 1;
            // Untouched up to 0.4 from the middle, then darker until 35% is taken off at 1.4,
            // which is about where the corners lie.
            c.At(x, y) = c.At(x, y) * (1.0f - 0.35f * Smooth(0.4f, 1.4f, std::sqrt(dx * dx + dy * dy)));
            // Scaling the colour can scale its alpha too, and the picture has to stay opaque.
            c.At(x, y).a = 1;
        }
    sprite = engine::Sprite::Create(c.Texture());
    return sprite;
}

engine::SpritePtr TankPicture::Bubble() {
    static engine::SpritePtr sprite;
    static engine::StaticReset reset([] { sprite = nullptr; });
    if (sprite) return sprite;
    const int n = 64;
    std::vector<engine::Color32> px(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half pixel measures at pixel centres and keeps the bubble symmetric: columns 0
            // and 63 give -0.984 and 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // One ramp up times one ramp down makes a ring that is brightest at 0.92 of the
            // radius.
            const float rim = Smooth(0.7f, 0.92f, r) * (1.0f - Smooth(0.92f, 1.0f, r));
            const float spot = 1.0f - Smooth(0.0f, 0.25f, std::sqrt((dx + 0.35f) * (dx + 0.35f) + (dy - 0.38f) * (dy - 0.38f)));
            // The inside keeps a faint 0.08. At the brightest part of the rim that adds up to
            // 0.88, an alpha byte of 224.
            const float a = std::clamp(rim * 0.8f + spot * 0.9f + (r < 1.0f ? 0.08f : 0.0f), 0.0f, 1.0f);
            // Colour is the same even where alpha is 0, so smoothing between pixels draws in no
            // dark fringe.
            px[static_cast<size_t>(y) * n + x] = engine::Color32(235, 250, 255, static_cast<uint8_t>(a * 255));
        }
    auto t = engine::Texture2D::FromPixels(n, n, std::move(px));
    t->Apply();
    sprite = engine::Sprite::Create(t);
    return sprite;
}

engine::SpritePtr TankPicture::SwimmingFish(int variant, bool facingRight) {
    struct Look {
        Color body, fin;
    };
    static const Look looks[] = {{{0.95f, 0.55f, 0.18f, 1}, {1.0f, 0.68f, 0.30f, 1}},
                                 {{0.75f, 0.82f, 0.88f, 1}, {0.85f, 0.30f, 0.45f, 1}},
                                 {{0.30f, 0.55f, 0.92f, 1}, {0.55f, 0.80f, 1.0f, 1}},
                                 {{0.92f, 0.85f, 0.30f, 1}, {0.95f, 0.50f, 0.20f, 1}}};
    constexpr int kLooks = static_cast<int>(std::size(looks));
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 3. Variant 5 gives 1.
    const int index = ((variant % kLooks) + kLooks) % kLooks;
    static engine::SpritePtr sprites[kLooks][2];
    static engine::StaticReset reset([] {
        for (auto& pair : sprites) pair[0] = pair[1] = nullptr;
    });
    // A reference into the cache, so the assignment at the end fills this slot.
    engine::SpritePtr& sprite = sprites[index][facingRight ? 1 : 0];
    if (sprite) return sprite;
    Canvas c(192, 96);
    // A clear ground of the body's own colour, so the soft edges fade out instead of darkening.
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) c.At(x, y) = Color(looks[index].body.r, looks[index].body.g, looks[index].body.b, 0);
    // The tail reaches farther from the centre than the nose, so the fish is moved 8 pixels
    // towards its nose. Facing right it spans about columns 14 to 161; 88 is the mirror image of
    // 104.
    Fish(c, facingRight ? 104.0f : 88.0f, 48, 150, facingRight ? 1.0f : -1.0f, looks[index].body, looks[index].fin);
    sprite = engine::Sprite::Create(c.Texture());
    return sprite;
}

}  // namespace game
