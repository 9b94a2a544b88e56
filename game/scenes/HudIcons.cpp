/*
 * Describes each icon as a yes/no test on a point and has the procedural sprite painter turn that
 * test into a picture of size kSize. The tests combine ellipses, triangles and bands placed in
 * fractions of the picture's side. A function-local static holds each result, so the first call
 * paints the icon and later calls return the same pointer.
 */
#include "game/scenes/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/ProceduralSprites.h"

namespace game {

namespace {

constexpr int kSize = 96;

engine::SpritePtr Paint(const char* name, const std::function<bool(float, float)>& inside) {
    return engine::ProceduralSprites::Shape(name, kSize, inside);
}

// Scales the offset by the radii and compares the squared length with 1; the edge counts as
// inside. Both radii must be non-zero.
bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

}  // namespace

engine::SpritePtr HudIcons::Fish() {
    static engine::SpritePtr s = Paint("HudFishIcon", [](float x, float y) {
        const bool body = InEllipse(x, y, 0.44f, 0.5f, 0.32f, 0.2f);
        const bool eye = InEllipse(x, y, 0.26f, 0.54f, 0.04f, 0.04f);
        // The tail: a triangle opening to the right.
        const float t = (x - 0.7f) / 0.24f;
        // The half-height grows from 0.05 at x = 0.7 to 0.22 at x = 0.94. The body reaches x =
        // 0.76, so the two overlap and leave no gap.
        const bool tail = t >= 0 && t <= 1 && std::fabs(y - 0.5f) <= 0.05f + 0.17f * t;
        return (body && !eye) || tail;
    });
    return s;
}

engine::SpritePtr HudIcons::Plant() {
    static engine::SpritePtr s = Paint("HudPlantIcon", [](float x, float y) {
        // Turns the point into the leaf's own axes, with u along its length. The ellipse is
        // centred at half of len, so the leaf starts at (cx, cy) and points along angle, in
        // radians.
        auto leaf = [&](float cx, float cy, float angle, float len) {
            const float c = std::cos(angle), sn = std::sin(angle);
            const float u = (x - cx) * c + (y - cy) * sn, v = -(x - cx) * sn + (y - cy) * c;
            return InEllipse(u, v, len * 0.5f, 0.0f, len * 0.5f, len * 0.16f);
        };
        const bool stem = std::fabs(x - 0.5f) < 0.03f && y > 0.08f && y < 0.62f;
        return stem || leaf(0.5f, 0.3f, 2.3f, 0.38f) || leaf(0.5f, 0.3f, 0.85f, 0.38f) ||
               leaf(0.5f, 0.5f, 2.0f, 0.34f) || leaf(0.5f, 0.5f, 1.15f, 0.34f) || leaf(0.5f, 0.6f, 1.57f, 0.32f) ||
               (y < 0.12f && std::fabs(x - 0.5f) < 0.3f && y > 0.05f);
    });
    return s;
}

engine::SpritePtr HudIcons::Decoration() {
    static engine::SpritePtr s = Paint("HudDecorationIcon", [](float x, float y) {
        // A round stone and a scallop shell beside it.
        const bool stone = InEllipse(x, y, 0.38f, 0.36f, 0.3f, 0.22f) && y > 0.14f;
        const float dx = x - 0.72f, dy = y - 0.2f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dy, dx);
        // The angle is split into seven equal sectors over the half circle, and the first 18% of
        // each is left empty as a groove.
        const bool shell = a > 0.25f && a < 2.9f && r < 0.24f && std::fmod(a * 7.0f / 3.14159f, 1.0f) > 0.18f;
        const bool ground = y > 0.1f && y < 0.15f && x > 0.06f && x < 0.94f;
        return stone || shell || ground;
    });
    return s;
}

engine::SpritePtr HudIcons::Water() {
    static engine::SpritePtr s = Paint("HudWaterIcon", [](float x, float y) {
        const bool bulb = InEllipse(x, y, 0.5f, 0.36f, 0.26f, 0.26f);
        const float t = (y - 0.36f) / 0.54f;
        // At t = 0 the half-width is 0.26, the bulb's radius at its centre line, so the sides
        // join; it shrinks to 0 at y = 0.9.
        const bool tip = t >= 0 && t <= 1 && std::fabs(x - 0.5f) <= 0.26f * std::sqrt(std::max(0.0f, 1.0f - t)) * (1.0f - t * 0.2f);
        const bool shine = InEllipse(x, y, 0.4f, 0.32f, 0.06f, 0.1f);
        return (bulb || tip) && !shine;
    });
    return s;
}

engine::SpritePtr HudIcons::Video() {
    static engine::SpritePtr s = Paint("HudVideoIcon", [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const bool ring = r > 0.39f && r < 0.47f;
        // A triangle pointing right, its centre of mass on the ring's centre.
        const float t = (x - 0.36f) / 0.36f;
        const bool play = t >= 0 && t <= 1 && std::fabs(dy) <= 0.21f * (1.0f - t);
        return ring || play;
    });
    return s;
}

}  // namespace game
