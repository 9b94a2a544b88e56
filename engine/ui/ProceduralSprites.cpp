/*
 * Paints small textures from per-sample shading functions and wraps them as sprites. Each public
 * method describes its picture as a function of position, Paint turns that into antialiased
 * pixels, and the geometry helpers answer the distance and inside tests. Except for Shape, the
 * methods look in a static slot first and paint only when it is empty, so later calls share one
 * sprite. The resizable shapes also carry slice borders that keep their corners out of the
 * stretched area.
 */
#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Keyed by radius and thickness, with thickness 0 for the filled shape. Map references survive
// later insertions, so a method may hold its slot while painting.
std::map<std::pair<int, int>, SpritePtr>& RoundedCache() {
    static std::map<std::pair<int, int>, SpritePtr> cache;
    return cache;
}
SpritePtr& CircleSlot() {
    static SpritePtr s;
    return s;
}
SpritePtr& CoinSlot() {
    static SpritePtr s;
    return s;
}
SpritePtr& GemSlot() {
    static SpritePtr s;
    return s;
}

// Paints a w x h texture by sampling `shade` 4x4 times per pixel (coordinates in pixels, y up) and
// averaging with alpha weighting, so edges are smooth and colours do not darken at the rim.
std::shared_ptr<Texture2D> Paint(int w, int h, const std::function<Color(float, float)>& shade, bool mips) {
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    constexpr int kSub = 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 within the pixel, which keeps
                    // them symmetric about its centre.
                    Color c = shade(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // Dividing by the summed alpha restores the true colour: 8 opaque white samples out of
            // 16 give white at alpha 0.5, not grey. A pixel with no coverage would divide by zero,
            // so it becomes transparent white.
            Color out = a > 0 ? Color(r / a, g / a, b / a, a / (kSub * kSub)) : Color(1, 1, 1, 0);
            pixels[static_cast<size_t>(y) * w + x] = out;
        }
    }
    auto tex = Texture2D::FromPixels(w, h, std::move(pixels), mips);
    // Clamping stops filtering at one border from picking up texels of the opposite border.
    tex->SetWrapMode(TextureWrapMode::Clamp);
    tex->SetFilterMode(mips ? FilterMode::Trilinear : FilterMode::Bilinear);
    return tex;
}

// Signed distance to a rounded box centred at c with half extents he and corner radius r.
float RoundedBoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    // The box is shrunk by r, measured, then grown back by r, which rounds the corners. With
    // centre 26, half extent 25 and r 24, the point (52, 26) has qx = 25 and qy = -1, giving 25 -
    // 24 = 1, one pixel outside. Negative results lie inside.
    const float qx = std::fabs(px - cx) - (hx - r);
    const float qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct P {
    float x, y;
};

// Inside a convex polygon given counter-clockwise.
bool InsideConvex(const P* pts, size_t n, float x, float y) {
    for (size_t i = 0; i < n; ++i) {
        const P& a = pts[i];
        const P& b = pts[(i + 1) % n];
        // A negative cross product puts the point to the right of this edge, which is outside for
        // counter-clockwise order. A point exactly on an edge counts as inside, so neighbouring
        // pieces leave no seam.
        if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0) return false;
    }
    return true;
}

// Distance from a point inside a convex polygon to its nearest edge.
float InsetDistance(const P* pts, size_t n, float x, float y) {
    float best = 1e9f;
    for (size_t i = 0; i < n; ++i) {
        const P& a = pts[i];
        const P& b = pts[(i + 1) % n];
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        const float len = std::sqrt(ex * ex + ey * ey);
        // Repeated vertices form an edge without length, which has no direction and would divide
        // by zero.
        if (len <= 0) continue;
        // The distance is taken to the edge's infinite line and is positive on the inner side.
        // That equals the distance to the outline only for points already inside, so test with
        // InsideConvex first.
        best = std::min(best, ((x - a.x) * ey - (y - a.y) * ex) / -len);
    }
    return best;
}

}  // namespace

SpritePtr ProceduralSprites::RoundedRect(int radius) {
    // Clamping comes before the lookup, so out-of-range radii share the entry of the nearest
    // allowed one.
    radius = std::clamp(radius, 1, 256);
    auto& slot = RoundedCache()[{radius, 0}];
    if (slot) return slot;
    const int size = radius * 2 + 4;
    const float c = size * 0.5f;
    const float he = c - 1.0f;  // one clear pixel around, so bilinear sampling fades to transparent
    auto tex = Paint(size, size, [&](float x, float y) {
        const float d = RoundedBoxDistance(x, y, c, c, he, he, static_cast<float>(radius));
        return Color(1, 1, 1, d <= 0 ? 1.0f : 0.0f);
    }, false);
    tex->SetName("RoundedRect");
    // Radius 24 gives a 52-pixel texture with borders of 25: the clear pixel plus the whole corner
    // arc. The 2 pixels left in the middle are what stretches.
    const float b = static_cast<float>(radius + 1);
    slot = Sprite::Create(tex, Vector4(b, b, b, b), "RoundedRect");
    return slot;
}

SpritePtr ProceduralSprites::RoundedOutline(int radius, int thickness) {
    radius = std::clamp(radius, 1, 256);
    // At least 1, so an outline can never take the key of the filled shape; at most the radius, so
    // the band stays within the corner arc.
    thickness = std::clamp(thickness, 1, radius);
    auto& slot = RoundedCache()[{radius, thickness}];
    if (slot) return slot;
    const int size = radius * 2 + 4;
    const float c = size * 0.5f;
    const float he = c - 1.0f;
    auto tex = Paint(size, size, [&](float x, float y) {
        const float d = RoundedBoxDistance(x, y, c, c, he, he, static_cast<float>(radius));
        // Keeps only the band just inside the edge: thickness 4 accepts distances above -4 and up
        // to 0.
        return Color(1, 1, 1, (d <= 0 && d > -thickness) ? 1.0f : 0.0f);
    }, false);
    tex->SetName("RoundedOutline");
    const float b = static_cast<float>(radius + 1);
    slot = Sprite::Create(tex, Vector4(b, b, b, b), "RoundedOutline");
    return slot;
}

SpritePtr ProceduralSprites::SoftShadow(int radius, int blur) {
    radius = std::clamp(radius, 1, 128);
    blur = std::clamp(blur, 1, 128);
    // Cached beside the rounded shapes under a negative key, which they never use.
    auto& slot = RoundedCache()[{-radius, blur}];
    if (slot) return slot;
    const int size = (radius + blur) * 2 + 4;
    const float c = size * 0.5f;
    // Leaves room for the fade plus 2 clear pixels. Radius 24 and blur 24 give a 100-pixel texture
    // with he = 24, so the shadow reaches zero 48 pixels from the centre, where the texture
    // extends to 50.
    const float he = c - 2.0f - static_cast<float>(blur);
    auto tex = Paint(size, size, [&](float x, float y) {
        const float d = RoundedBoxDistance(x, y, c, c, he, he, static_cast<float>(radius));
        // Smoothstep falloff from the shape's edge out to `blur` pixels away.
        const float t = std::clamp(1.0f - d / static_cast<float>(blur), 0.0f, 1.0f);
        // Halfway out, t = 0.5 gives alpha 0.5; a quarter of the way out, t = 0.75 gives about
        // 0.84. The curve is flat at both ends, so no visible line marks where the fade begins or
        // stops.
        return Color(0, 0, 0, d <= 0 ? 1.0f : t * t * (3.0f - 2.0f * t));
    }, false);
    tex->SetName("SoftShadow");
    const float b = static_cast<float>(radius + blur + 2);
    slot = Sprite::Create(tex, Vector4(b, b, b, b), "SoftShadow");
    return slot;
}

SpritePtr ProceduralSprites::Shape(const std::string& name, int size, const std::function<bool(float, float)>& inside) {
    const float n = static_cast<float>(size);
    // The predicate is called 16 times per pixel, 65536 times for size 64, and only during this
    // call, so it may capture the caller's locals by reference.
    auto tex = Paint(size, size, [&](float x, float y) { return Color(1, 1, 1, inside(x / n, y / n) ? 1.0f : 0.0f); }, true);
    tex->SetName(name);
    return Sprite::Create(tex, Vector4(), name);
}

SpritePtr ProceduralSprites::Circle() {
    auto& slot = CircleSlot();
    if (slot) return slot;
    constexpr int kSize = 64;
    auto tex = Paint(kSize, kSize, [](float x, float y) {
        const float dx = x - kSize * 0.5f;
        const float dy = y - kSize * 0.5f;
        // Radius 31 in a half size of 32 leaves a clear pixel at the border, so the rim is not cut
        // flat there.
        return Color(1, 1, 1, dx * dx + dy * dy <= 31.0f * 31.0f ? 1.0f : 0.0f);
    }, true);
    tex->SetName("Circle");
    slot = Sprite::Create(tex, Vector4(), "Circle");
    return slot;
}

SpritePtr ProceduralSprites::Coin() {
    auto& slot = CoinSlot();
    if (slot) return slot;
    constexpr int kSize = 128;
    constexpr float c = kSize * 0.5f;
    // A five-pointed star stamped in the middle, as two overlapping triangles would leave gaps;
    // test against the star's ten vertices as a fan of convex pieces around the centre.
    std::array<P, 10> star{};
    for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees so one tip points up, then steps 36 degrees, alternating tips at 30
        // and notches at 12.5. Angles increase, which gives the counter-clockwise triangles
        // InsideConvex needs.
        const float ang = 3.14159265f * 0.5f + i * 3.14159265f / 5.0f;
        const float rad = (i % 2 == 0) ? 30.0f : 12.5f;
        star[i] = {c + rad * std::cos(ang), c + rad * std::sin(ang)};
    }
    auto inStar = [&](float x, float y) {
        for (int i = 0; i < 10; ++i) {
            P tri[3] = {{c, c}, star[i], star[(i + 1) % 10]};
            if (InsideConvex(tri, 3, x, y)) return true;
        }
        return false;
    };
    auto tex = Paint(kSize, kSize, [&](float x, float y) {
        const float dx = x - c;
        const float dy = y - c;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r > 62.0f) return Color(0, 0, 0, 0);
        // Light from the top left: brighter towards it.
        const float light = std::clamp(0.5f + (dy - dx) / 180.0f, 0.0f, 1.0f);
        const Color rim(0.66f, 0.42f, 0.05f, 1);
        const Color dark(0.92f, 0.64f, 0.10f, 1);
        const Color bright(1.0f, 0.90f, 0.42f, 1);
        // The tests run from the outside in and the first match wins. The star reaches only to 30,
        // so it never meets the ring between 44 and 48.
        if (r > 55.0f) return Color::Lerp(rim, dark, light * 0.6f);
        if (r > 44.0f && r < 48.0f) return Color::Lerp(rim, dark, 0.45f);  // engraved ring
        if (inStar(x, y)) return Color::Lerp(bright, Color(1, 0.97f, 0.8f, 1), light);
        return Color::Lerp(dark, bright, light);
    }, true);
    tex->SetName("CoinIcon");
    slot = Sprite::Create(tex, Vector4(), "coin");
    return slot;
}

SpritePtr ProceduralSprites::Gem() {
    auto& slot = GemSlot();
    if (slot) return slot;
    constexpr int kSize = 128;
    // Side view of a brilliant cut in -1..1 (y up): crown facets over the girdle, pavilion below.
    auto M = [](float x, float y) { return P{64.0f + x * 60.0f, 64.0f + y * 60.0f}; };
    const P outline[5] = {M(-0.95f, 0.25f), M(0.0f, -0.92f), M(0.95f, 0.25f), M(0.45f, 0.62f), M(-0.45f, 0.62f)};
    struct Facet {
        std::array<P, 4> pts;
        // How many of the four points are used. A triangle's last point is zero-filled and must
        // not be read as a vertex.
        size_t n;
        Color color;
    };
    // Together the facets tile the outline, each listed counter-clockwise. When moving a vertex,
    // change it in every facet that shares it and in the outline.
    const Facet facets[] = {
        {{M(-0.95f, 0.25f), M(-0.3f, 0.25f), M(-0.45f, 0.62f)}, 3, Color(0.55f, 0.88f, 1.0f, 1)},
        {{M(-0.3f, 0.25f), M(0.3f, 0.25f), M(0.45f, 0.62f), M(-0.45f, 0.62f)}, 4, Color(0.78f, 0.96f, 1.0f, 1)},
        {{M(0.3f, 0.25f), M(0.95f, 0.25f), M(0.45f, 0.62f)}, 3, Color(0.38f, 0.76f, 0.98f, 1)},
        {{M(-0.95f, 0.25f), M(0.0f, -0.92f), M(-0.3f, 0.25f)}, 3, Color(0.22f, 0.58f, 0.92f, 1)},
        {{M(-0.3f, 0.25f), M(0.0f, -0.92f), M(0.3f, 0.25f)}, 3, Color(0.30f, 0.70f, 0.97f, 1)},
        {{M(0.3f, 0.25f), M(0.0f, -0.92f), M(0.95f, 0.25f)}, 3, Color(0.12f, 0.40f, 0.80f, 1)},
    };
    auto tex = Paint(kSize, kSize, [&](float x, float y) {
        if (!InsideConvex(outline, 5, x, y)) return Color(0, 0, 0, 0);
        // Tested before the facets so the border stays unbroken across them.
        if (InsetDistance(outline, 5, x, y) < 3.5f) return Color(0.05f, 0.18f, 0.45f, 1);  // dark edge
        for (const Facet& f : facets) {
            if (InsideConvex(f.pts.data(), f.n, x, y)) {
                // Thin bright lines between facets catch the light.
                if (InsetDistance(f.pts.data(), f.n, x, y) < 1.2f) return Color(0.85f, 0.97f, 1.0f, 1);
                return f.color;
            }
        }
        // Catches a sample that rounding places outside every facet although it lies within the
        // outline.
        return Color(0.3f, 0.7f, 0.97f, 1);
    }, true);
    tex->SetName("GemIcon");
    slot = Sprite::Create(tex, Vector4(), "gem");
    return slot;
}

}  // namespace engine
