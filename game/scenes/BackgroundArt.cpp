/*
 * Paints wall pictures pixel by pixel and mounts them on a thin panel. Picture chooses one of four
 * painters by a word in the item's id, darkens the rim and keeps the finished texture for the next
 * request. The painters share no state: each turns a point (u, v) between 0 and 1 and the item's
 * two colours into one colour, with constant noise seeds. BuildPanel puts that texture on a slab
 * below a root that carries the collider and the TakeOffBackground component.
 */
#include "game/scenes/BackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/PlaceableItem.h"
#include "game/interaction/TakeOffBackground.h"
#include "game/scenes/MeshBuilder.h"

namespace game {

using engine::Color;
using engine::Vector3;

namespace {

// Fractal value noise in about [-1, 1].
float Fbm(float x, float y, uint32_t seed, int octaves = 4) {
    // Each octave halves the weight, so four of them count 0.5, 0.25, 0.125 and 0.0625. The step
    // of 2.03 instead of an exact 2, with a new seed and depth slice per octave, keeps the noise
    // grids from lining up.
    float sum = 0.0f, amp = 0.5f, f = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise3(Vector3(x * f, y * f, 0.37f * static_cast<float>(o)), seed + static_cast<uint32_t>(o) * 131u);
        amp *= 0.5f;
        f *= 2.03f;
    }
    return sum * 1.9f;
}

// The clamp matters to callers whose t can leave 0..1, such as the near ridge in Ocean; they get a
// pure a or b instead of a colour beyond it.
Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// Rises from 0 at e0 to 1 at e1 with flat ends, giving 0.5 halfway. The two edges must differ,
// since their distance is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Open water: light from above in slanting shafts, a haze of depth, a far reef of rounded rocks.
Color Ocean(float u, float v, const Color& top, const Color& deep) {
    Color c = Mix(deep, top * 1.25f, std::pow(v, 1.4f));
    // The max drops the negative half of the sine, and the eighth power thins each crest to a
    // narrow shaft: 0.9 becomes about 0.43, 0.5 only 0.004. The v term slants the shafts and the
    // noise bends them.
    const float shafts = std::pow(std::max(0.0f, std::sin((u * 1.0f + v * 0.35f) * 17.0f + Fbm(u * 3, v, 5) * 2.0f)), 8.0f);
    c = c + Color(0.55f, 0.75f, 0.80f, 0) * (shafts * 0.22f * Smooth(0.2f, 1.0f, v));
    const float ridgeFar = 0.30f + 0.10f * Fbm(u * 3.0f, 0.5f, 11, 3);
    const float ridgeNear = 0.17f + 0.08f * Fbm(u * 5.0f, 1.5f, 12, 4);
    // The far ridge comes first so that the near one is painted over it; a point below both gets
    // both mixes.
    if (v < ridgeFar) c = Mix(c, deep * 0.75f + top * 0.12f, 0.55f);
    if (v < ridgeNear) c = Mix(c, deep * 0.45f, 0.8f + 0.2f * Fbm(u * 20, v * 20, 13, 2));
    c = c * (0.94f + 0.06f * Fbm(u * 9, v * 5, 14, 3));
    return c;
}

// A thicket of stems and long leaves in three depths, the farthest palest.
Color Plants(float u, float v, const Color& leaf, const Color& dark) {
    const Color water(0.20f, 0.38f, 0.36f, 1);
    Color c = Mix(water * 0.55f, water * 1.25f, v);
    // Runs from far to near, so a nearer stem overwrites those behind it.
    for (int layer = 0; layer < 3; ++layer) {
        const float depth = static_cast<float>(layer) / 2.0f;  // 0 far .. 1 near
        const float freq = 9.0f + 9.0f * depth;
        const float x = u * freq + Fbm(v * 2.0f, static_cast<float>(layer), 21u + static_cast<uint32_t>(layer), 3) * 0.9f;
        // The fraction is the place across one stem's cell and the floor is the stem's number,
        // which sets its height and sway alike for every pixel of that cell.
        const float cell = x - std::floor(x);
        const float id = std::floor(x);
        const float height = 0.45f + 0.45f * (0.5f + 0.5f * ValueNoise3(Vector3(id * 1.7f, 3.0f, static_cast<float>(layer)), 23));
        // Half the stem's width in cell units, tapering upward: in the far layer 0.208 at the foot
        // and 0.08 at the tip.
        const float width = (0.10f + 0.16f * (1.0f - v / height)) * (0.8f + 0.4f * depth);
        const float wave = 0.18f * std::sin(v * 9.0f + id);
        const bool stem = std::fabs(cell - 0.5f - wave * v) < width && v < height;
        // Side leaves: short diagonal blades off the stem.
        const float blade = std::fabs(std::fmod(v * 14.0f + id, 1.0f) - std::fabs(cell - 0.5f) * 2.2f);
        // A blade lies where the repeating rise of v meets 2.2 times the distance from the cell's
        // centre, which draws leaves in a V. The 0.42 limit keeps them inside their cell.
        const bool leafy = blade < 0.12f && std::fabs(cell - 0.5f) < 0.42f && v < height - 0.05f;
        if (stem || leafy) {
            const Color tone = Mix(Mix(water, leaf, 0.55f), Mix(dark, leaf, 0.7f + 0.3f * v), depth);
            c = tone * (0.85f + 0.25f * Fbm(u * 40, v * 40, 24, 2));
        }
    }
    return c;
}

// Dense moss: clumps of tiny fronds, lighter at their tops.
Color Moss(float u, float v, const Color& moss, const Color& dark) {
    // Twice the frequency across as up, because the picture is twice as wide as high; the clumps
    // come out round. Rocks does the same with its 9 by 4.5 grid.
    const float clumps = Fbm(u * 14.0f, v * 7.0f, 31, 5);
    const float fine = Fbm(u * 90.0f, v * 45.0f, 32, 3);
    const float light = std::clamp(0.55f + 0.45f * clumps + 0.25f * fine, 0.0f, 1.0f);
    Color c = Mix(dark * 0.6f, moss * 1.35f, light);
    // Here and there a yellow-green tip.
    if (fine > 0.55f) c = Mix(c, Color(0.62f, 0.72f, 0.30f, 1), (fine - 0.55f) * 1.5f);
    return c;
}

// A dry-stone wall: stones from a jittered grid (nearest point wins), shaded toward their edges,
// dark joints between them.
Color Rocks(float u, float v, const Color& stone, const Color& joint) {
    const float sx = u * 9.0f, sy = v * 4.5f;
    float best = 10.0f, second = 10.0f;
    float bestId = 0.0f;
    const int cx = static_cast<int>(std::floor(sx)), cy = static_cast<int>(std::floor(sy));
    // Noise moves each stone's point off its cell's centre, so the nearest point may belong to a
    // neighbouring cell.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const float gx = static_cast<float>(cx + i), gy = static_cast<float>(cy + j);
            const float px = gx + 0.5f + 0.4f * ValueNoise3(Vector3(gx * 3.1f, gy * 1.7f, 0.5f), 41);
            const float py = gy + 0.5f + 0.4f * ValueNoise3(Vector3(gx * 2.3f, gy * 3.9f, 1.5f), 42);
            const float dx = (sx - px) * 0.8f, dy = sy - py;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < best) {
                // The old nearest distance has to move to second before best is overwritten, or
                // the gap used for the joints would be lost.
                second = best;
                best = d;
                bestId = gx * 7.0f + gy * 13.0f;
            } else if (d < second) {
                second = d;
            }
        }
    // Zero on the border between two stones and growing inward. Below 0.06 the joint colour shows,
    // so at 0.03 it is half joint, half stone.
    const float edge = second - best;
    const float tint = 0.5f + 0.5f * ValueNoise3(Vector3(bestId, 0.3f, 0.7f), 43);
    Color c = Mix(stone * 0.75f, stone * 1.25f, tint);
    c = c * (0.78f + 0.22f * Smooth(0.0f, 0.35f, edge)) * (0.9f + 0.12f * Fbm(u * 60, v * 30, 44, 3));
    if (edge < 0.06f) c = Mix(joint * 0.6f, c, edge / 0.06f);
    return c;
}

}  // namespace

engine::Texture2DPtr BackgroundArt::Picture(const PlaceableItem& item) {
    // Keyed by id alone: the item's colours count only on the first request, and later calls
    // return the same shared texture.
    static std::map<std::string, engine::Texture2DPtr> made;
    if (auto it = made.find(item.id); it != made.end()) return it->second;
    std::vector<engine::Color32> px(static_cast<size_t>(Width) * Height);
    const Color a = item.modelHint.color, b = item.modelHint.accentColor;
    const std::string& id = item.id;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / Width, v = (static_cast<float>(y) + 0.5f) / Height;
            Color c;
            // The first match wins, so an id with both "moss" and "rock" in it becomes moss, and
            // an id with none of the words becomes ocean.
            if (id.find("moss") != std::string::npos) c = Moss(u, v, a, b);
            else if (id.find("plant") != std::string::npos) c = Plants(u, v, a, b);
            else if (id.find("rock") != std::string::npos) c = Rocks(u, v, a, b);
            else c = Ocean(u, v, a, b);
            // A soft vignette so the picture sits behind the water instead of glowing.
            const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
            // Brightness is 0.82 at the rim, 0.91 at 0.06 inside it and full from 0.12 on.
            c = c * (0.82f + 0.18f * Smooth(0.0f, 0.12f, edge));
            // The painters scale alpha along with the colour, so it is set back to opaque here.
            c.a = 1.0f;
            px[static_cast<size_t>(y) * Width + x] = engine::Color32(c);
        }
    }
    auto texture = engine::Texture2D::FromPixels(Width, Height, std::move(px));
    texture->SetName("Background " + id);
    made[id] = texture;
    return texture;
}

engine::GameObject* BackgroundArt::BuildPanel(const PlaceableItem& item) {
    // Holds back waking until the end of the build, so TakeOffBackground wakes with its fields
    // set.
    engine::BuildScope build;
    auto* root = engine::GameObject::Create("Background " + item.id);
    root->SetLayer(engine::Layer::Water);
    root->AddComponent<engine::BoxCollider>(Vector3(1.0f, 1.0f, 0.004f));
    auto* panel = root->AddComponent<TakeOffBackground>();
    panel->isMossBackground = item.id.find("moss") != std::string::npos;
    auto* holder = engine::GameObject::Create("Panel", root->transform());
    auto* picture = engine::GameObject::Create("Picture", holder->transform());
    // A thin slab rather than a quad: the shop's icon and preview turn the panel round.
    picture->AddComponent<engine::MeshFilter>(engine::MeshGen::Box(Vector3(1.0f, 1.0f, 0.003f)));
    auto material = engine::Material::Create("Unlit", "Background " + item.id);
    material->SetMainTexture(Picture(item));
    material->SetColor(Color(0.92f, 0.92f, 0.92f, 1));
    picture->AddComponent<engine::MeshRenderer>(material);
    panel->picture = picture;
    // Standing alone (the shop's icon) the panel has the catalogue's proportions.
    root->transform()->SetLocalScale(item.modelHint.size.x > 0 ? Vector3(item.modelHint.size.x, item.modelHint.size.y, 1) : Vector3::one());
    return root;
}

}  // namespace game
