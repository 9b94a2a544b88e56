/*
 * Draws the bubble pictograms from point tests instead of image files. Each name maps to a
 * function that says whether a point of the unit square, with y upwards, is inside the shape.
 * Sprite looks a name up in its cache first, and only on a miss hands the function to the
 * procedural painter and keeps the result. Names reads the same table, so a new entry there is
 * both paintable and listed.
 */
#include "game/creatures/InfoBubbleIcons.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/ui/ProceduralSprites.h"

namespace game {

namespace {

// One size serves every icon: the shapes are written in fractions of the square, so changing it
// needs no change to them.
constexpr int kSize = 96;

// Each offset is divided by its radius, which turns the ellipse into a unit circle; the edge
// counts as inside. Both radii must be non-zero.
bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}
bool InCircle(float x, float y, float cx, float cy, float r) { return InEllipse(x, y, cx, cy, r, r); }
bool InBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// A small fish facing left, centred at (cx, cy), `s` its length.
bool InFish(float x, float y, float cx, float cy, float s) {
    // From here on the fish is measured in its own length, so the numbers below hold for any `s`.
    const float u = (x - cx) / s, v = (y - cy) / s;
    const bool body = InEllipse(u, v, -0.08f, 0.0f, 0.36f, 0.22f);
    const bool eye = InCircle(u, v, -0.28f, 0.05f, 0.05f);
    // `t` runs from 0 at the tail's root to 1 at its end, while the half-height grows from 0.04 to
    // 0.24. The root at 0.22 lies inside the body, which ends at 0.28, so no gap shows between
    // them.
    const float t = (u - 0.22f) / 0.26f;
    const bool tail = t >= 0 && t <= 1 && std::fabs(v) <= 0.04f + 0.2f * t;
    return (body && !eye) || tail;
}

using Shape = std::function<bool(float, float)>;

// Built on first use and kept for the whole run. The keys are views of string literals, so they
// stay valid; a key made from a temporary string would dangle.
const std::map<std::string_view, Shape>& Shapes() {
    static const std::map<std::string_view, Shape> shapes = {
        {"bubble", [](float x, float y) { return InCircle(x, y, 0.5f, 0.5f, 0.48f); }},
        {"ring",
         [](float x, float y) { return InCircle(x, y, 0.5f, 0.5f, 0.49f) && !InCircle(x, y, 0.5f, 0.5f, 0.40f); }},
        // A round stone and a cone-shaped rock on the ground.
        {"decorations",
         [](float x, float y) {
             const bool stone = InEllipse(x, y, 0.36f, 0.34f, 0.24f, 0.18f) && y > 0.2f;
             // The half-width shrinks from 0.22 at the ground to 0.02 at y = 0.74, which leaves a
             // slightly blunt tip.
             const bool cone = y > 0.2f && y < 0.74f && std::fabs(x - 0.66f) < 0.2f * (0.74f - y) / 0.54f + 0.02f;
             return stone || cone || InBox(x, y, 0.1f, 0.16f, 0.9f, 0.22f);
         }},
        // A stem with four leaves.
        {"plants",
         [](float x, float y) {
             // Turns the point into the leaf's own axes: `u` runs along it from the base (cx, cy)
             // to the tip at `len`, `v` across it. An angle of 1.57 points straight up, as for the
             // top leaf.
             auto leaf = [&](float cx, float cy, float angle, float len) {
                 const float c = std::cos(angle), s = std::sin(angle);
                 const float u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
                 return InEllipse(u, v, len * 0.5f, 0.0f, len * 0.5f, len * 0.17f);
             };
             const bool stem = std::fabs(x - 0.5f) < 0.035f && y > 0.14f && y < 0.7f;
             return stem || leaf(0.5f, 0.34f, 2.4f, 0.36f) || leaf(0.5f, 0.34f, 0.74f, 0.36f) ||
                    leaf(0.5f, 0.54f, 2.1f, 0.32f) || leaf(0.5f, 0.54f, 1.04f, 0.32f) || leaf(0.5f, 0.66f, 1.57f, 0.26f);
         }},
        // Two fish, one behind the other.
        {"companions",
         [](float x, float y) { return InFish(x, y, 0.42f, 0.64f, 0.56f) || InFish(x, y, 0.58f, 0.34f, 0.56f); }},
        // A food jar with flakes falling from it.
        {"hunger",
         [](float x, float y) {
             const bool lid = InBox(x, y, 0.3f, 0.7f, 0.7f, 0.8f);
             const bool jar = InBox(x, y, 0.33f, 0.4f, 0.67f, 0.68f) && !InBox(x, y, 0.4f, 0.5f, 0.6f, 0.6f);
             const bool flakes = InCircle(x, y, 0.42f, 0.28f, 0.05f) || InCircle(x, y, 0.58f, 0.2f, 0.045f) ||
                                 InCircle(x, y, 0.46f, 0.1f, 0.04f);
             return lid || jar || flakes;
         }},
        // A thermometer: bulb, stem and scale marks.
        {"temperature",
         [](float x, float y) {
             const bool bulb = InCircle(x, y, 0.45f, 0.24f, 0.14f);
             const bool stem = InBox(x, y, 0.39f, 0.24f, 0.51f, 0.8f) || InCircle(x, y, 0.45f, 0.8f, 0.06f);
             const bool marks = (InBox(x, y, 0.56f, 0.66f, 0.68f, 0.7f) || InBox(x, y, 0.56f, 0.54f, 0.64f, 0.58f) ||
                                 InBox(x, y, 0.56f, 0.42f, 0.68f, 0.46f));
             return bulb || stem || marks;
         }},
        // Three rising air bubbles, drawn as rings.
        {"oxygen",
         [](float x, float y) {
             auto ring = [&](float cx, float cy, float r) {
                 return InCircle(x, y, cx, cy, r) && !InCircle(x, y, cx, cy, r * 0.62f);
             };
             return ring(0.4f, 0.3f, 0.2f) || ring(0.66f, 0.58f, 0.13f) || ring(0.44f, 0.78f, 0.09f);
         }},
        // An arrow pointing up.
        {"levelup",
         [](float x, float y) {
             // The head narrows from a half-width of 0.3 at y = 0.46 to a point at 0.86. The shaft
             // reaches up to 0.5, so the two overlap and join without a seam.
             const bool head = y > 0.46f && y < 0.86f && std::fabs(x - 0.5f) < (0.86f - y) * 0.75f;
             const bool shaft = InBox(x, y, 0.4f, 0.14f, 0.6f, 0.5f);
             return head || shaft;
         }},
        // A skull: the cranium with two eye holes over a jaw with teeth gaps.
        {"death",
         [](float x, float y) {
             const bool cranium = InEllipse(x, y, 0.5f, 0.56f, 0.3f, 0.27f);
             // Below y = 0.28 a gap opens every 0.085 across, taking the first 22% of each step:
             // at x = 0.415, 0.5 and 0.585. The x > 0.36 test drops the gap that would otherwise
             // cut away the jaw's left edge.
             const bool jaw = InBox(x, y, 0.33f, 0.18f, 0.67f, 0.4f) &&
                              !(y < 0.28f && std::fmod((x - 0.33f) / 0.085f, 1.0f) < 0.22f && x > 0.36f);
             const bool eyes = InEllipse(x, y, 0.39f, 0.54f, 0.08f, 0.09f) || InEllipse(x, y, 0.61f, 0.54f, 0.08f, 0.09f);
             const bool nose = y > 0.36f && y < 0.44f && std::fabs(x - 0.5f) < (y - 0.36f) * 0.6f;
             return (cranium || jaw) && !eyes && !nose;
         }},
    };
    return shapes;
}

}  // namespace

engine::SpritePtr InfoBubbleIcons::Sprite(std::string_view name) {
    // The keys are owned strings because the caller's view may not outlive the call; std::less<>
    // still lets a view be looked up without building a string.
    static std::map<std::string, engine::SpritePtr, std::less<>> painted;
    if (auto it = painted.find(name); it != painted.end()) return it->second;
    const auto shape = Shapes().find(name);
    // Unknown names return before the cache is touched, so they are looked up afresh each time.
    if (shape == Shapes().end()) return nullptr;
    engine::SpritePtr sprite = engine::ProceduralSprites::Shape("InfoBubble-" + std::string(name), kSize, shape->second);
    painted.emplace(std::string(name), sprite);
    return sprite;
}

// The order is the map's, alphabetical, not the order in which the shapes are written: "bubble"
// comes first and "temperature" last.
const std::vector<std::string_view>& InfoBubbleIcons::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, shape] : Shapes()) out.push_back(name);
        return out;
    }();
    return names;
}

}  // namespace game
