#include "game/scenes/GameSceneRoom.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/scenes/MeshBuilder.h"

namespace game {

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Vector3;

// Room extent: the camera stays within two metres of the tank, so walls three and a half metres out
// are never crossed.
constexpr float kHalfRoom = 3.5f;
constexpr float kWallHeight = 3.0f;

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise in 0..1 over a lattice of `cell` pixels, wrapping at `period` cells.
float Noise(float x, float y, float cell, int period, uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    auto at = [&](int a, int b) { return Hash(((a % period) + period) % period, ((b % period) + period) % period, seed); };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = engine::Mathf::Lerp(at(ix, iy), at(ix + 1, iy), sx);
    const float bottom = engine::Mathf::Lerp(at(ix, iy + 1), at(ix + 1, iy + 1), sx);
    return engine::Mathf::Lerp(top, bottom, sy);
}

Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Wood with long straight grain: gently wandering bands of early and late wood and fine fibres, and
// (for floors) plank seams with a slightly different tone per plank. The grain runs along v, or
// along u when grainAlongU (a bench top whose faces map u to its length).
std::shared_ptr<engine::Texture2D> WoodTexture(const Color& base, int planks, uint32_t seed, bool grainAlongU = false) {
    const int w = grainAlongU ? 512 : 256, h = grainAlongU ? 256 : 512;
    std::vector<Color32> pixels(static_cast<size_t>(w * h));
    const int across = grainAlongU ? h : w;
    const int plankWidth = planks > 0 ? across / planks : across;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int a = grainAlongU ? y : x;  // across the grain
            const int l = grainAlongU ? x : y;  // along it
            const int plank = a / plankWidth;
            const float fa = static_cast<float>(a), fl = static_cast<float>(l);
            const float warp = Noise(fa * 0.5f, fl * 0.12f, 16.0f, 16, seed) * 6.0f;
            const float rings = 0.5f + 0.5f * std::sin((fa + warp) * 0.45f + static_cast<float>(plank) * 1.7f);
            const float fibre = Noise(fa * 3.0f, fl * 0.08f, 4.0f, 256, seed + 7);
            float k = 0.88f + 0.09f * rings * rings + 0.07f * (fibre - 0.5f);
            if (planks > 0) {
                k *= 0.92f + 0.14f * Hash(plank, 0, seed + 3);
                const int inPlank = a % plankWidth;
                if (inPlank < 2 || inPlank >= plankWidth - 1) k *= 0.62f;  // seam between planks
                if ((l + plank * 173) % 512 < 2) k *= 0.7f;                // butt joint
            }
            pixels[static_cast<size_t>(y * w + x)] = Color32(Shade(base, k));
        }
    }
    auto tex = engine::Texture2D::FromPixels(w, h, std::move(pixels));
    tex->Apply();
    return tex;
}

// Painted plaster: the base colour with a faint, large-scale cloudiness.
std::shared_ptr<engine::Texture2D> PlasterTexture(const Color& base, uint32_t seed) {
    const int n = 256;
    std::vector<Color32> pixels(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float big = Noise(static_cast<float>(x), static_cast<float>(y), 64.0f, 4, seed);
            const float fine = Noise(static_cast<float>(x), static_cast<float>(y), 4.0f, 64, seed + 1);
            pixels[static_cast<size_t>(y * n + x)] = Color32(Shade(base, 0.95f + 0.06f * big + 0.03f * fine));
        }
    }
    auto tex = engine::Texture2D::FromPixels(n, n, std::move(pixels));
    tex->Apply();
    return tex;
}

// A woven rug: a calm field with a border and a fine weave.
std::shared_ptr<engine::Texture2D> RugTexture() {
    const int n = 256;
    const Color field{0.20f, 0.38f, 0.40f, 1}, border{0.80f, 0.66f, 0.44f, 1}, inner{0.14f, 0.27f, 0.30f, 1};
    std::vector<Color32> pixels(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int edge = std::min(std::min(x, y), std::min(n - 1 - x, n - 1 - y));
            Color c = edge < 14 ? border : (edge < 22 ? inner : field);
            if (edge >= 34 && edge < 38) c = border;
            const float weave = ((x + y) % 4 < 2) ? 1.0f : 0.93f;
            pixels[static_cast<size_t>(y * n + x)] = Color32(Shade(c, weave * (0.96f + 0.06f * Hash(x, y, 11))));
        }
    }
    auto tex = engine::Texture2D::FromPixels(n, n, std::move(pixels));
    tex->Apply();
    return tex;
}

// The view through the window: a warm sky fading to pale light at the horizon, a soft garden band.
std::shared_ptr<engine::Texture2D> WindowTexture() {
    const int w = 128, h = 256;
    std::vector<Color32> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);
        for (int x = 0; x < w; ++x) {
            Color sky = Color::Lerp({1.0f, 0.93f, 0.78f, 1}, {0.62f, 0.78f, 0.90f, 1}, t);
            const float hills = 0.22f + 0.05f * std::sin(static_cast<float>(x) * 0.07f) +
                                0.03f * Noise(static_cast<float>(x), 0, 16.0f, 8, 5);
            if (t < hills) sky = Color::Lerp({0.46f, 0.58f, 0.36f, 1}, {0.64f, 0.72f, 0.46f, 1}, t / hills);
            pixels[static_cast<size_t>(y * w + x)] = Color32(sky);
        }
    }
    auto tex = engine::Texture2D::FromPixels(w, h, std::move(pixels));
    tex->Apply();
    return tex;
}

// A calm abstract print for the frame on the wall: sea-green hills under a sand-coloured sun.
std::shared_ptr<engine::Texture2D> PrintTexture() {
    const int w = 192, h = 256;
    std::vector<Color32> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
            Color c{0.93f, 0.89f, 0.80f, 1};
            const float dx = fx - 0.62f, dy = fy - 0.66f;
            if (dx * dx + dy * dy < 0.02f) c = {0.90f, 0.62f, 0.40f, 1};
            if (fy < 0.42f + 0.08f * std::sin(fx * 5.0f)) c = {0.36f, 0.58f, 0.56f, 1};
            if (fy < 0.26f + 0.06f * std::sin(fx * 7.0f + 1.3f)) c = {0.20f, 0.38f, 0.42f, 1};
            pixels[static_cast<size_t>(y * w + x)] = Color32(Shade(c, 0.97f + 0.04f * Hash(x, y, 21)));
        }
    }
    auto tex = engine::Texture2D::FromPixels(w, h, std::move(pixels));
    tex->Apply();
    return tex;
}

engine::MaterialPtr Lit(const char* name, const Color& color, std::shared_ptr<engine::Texture2D> texture = nullptr,
                        engine::Vector2 tiling = {1, 1}) {
    auto m = engine::Material::Create("Lit", name);
    m->SetColor(color);
    if (texture) {
        m->SetMainTexture(std::move(texture));
        m->SetMainTextureScale(tiling);
    }
    return m;
}

GameObject* Piece(const char* name, engine::Transform* parent, engine::MeshPtr mesh, engine::MaterialPtr material,
                  const Vector3& localPosition, const engine::Quaternion& rotation = engine::Quaternion::identity(),
                  bool contactShadow = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalRotation(rotation);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto* renderer = go->AddComponent<engine::MeshRenderer>(std::move(material));
    renderer->SetContactShadow(contactShadow);
    return go;
}

void Lighting() {
    // Warm hemisphere: light from the ceiling and walls above, the wooden floor bouncing amber below.
    engine::RenderSettings::SetAmbientSkyColor({0.64f, 0.60f, 0.56f, 1});
    engine::RenderSettings::SetAmbientEquatorColor({0.52f, 0.45f, 0.38f, 1});
    engine::RenderSettings::SetAmbientGroundColor({0.30f, 0.23f, 0.17f, 1});
    engine::RenderSettings::SetAmbientIntensity(1.0f);
    engine::RenderSettings::SetOcclusionStrength(0.65f);
    engine::RenderSettings::SetFogColor({0.42f, 0.36f, 0.31f, 1});
    engine::RenderSettings::SetFogDensity(0.02f);
    // A gentle glow on the water's highlights and the glass's bright edges.
    engine::RenderSettings::SetBloomIntensity(0.35f);
    engine::RenderSettings::SetBloomThreshold(0.86f);
    // Shadows of the room light over the bench top and whatever tank stands on it (the largest tank
    // is as wide as the bench); the floor and the rest of the room keep their soft contact patches.
    const float top = GameSceneRoom::BenchTopHeight;
    engine::RenderSettings::SetShadowArea(engine::Bounds({0, top + 0.3f, 0}, {1.8f, 0.72f, 0.9f}));
    engine::RenderSettings::SetShadowStrength(0.72f);

    GameObject* sun = GameObject::Create("Sun");
    // Late-afternoon light from high over the player's left shoulder, so the tank front and the
    // wall behind it are lit and shadows of the ambient fall away from the viewer.
    sun->transform()->SetRotation(engine::Quaternion::Euler(48.0f, 28.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor({1.0f, 0.88f, 0.72f, 1});
    light->SetIntensity(1.05f);
}

void Walls(engine::Transform* room, const engine::MaterialPtr& wall, const engine::MaterialPtr& skirting) {
    struct Side {
        const char* name;
        Vector3 position;
        float yaw;
    };
    // Quads face -z; each wall is turned to face the middle of the room.
    const Side sides[] = {
        {"WallBack", {0, kWallHeight * 0.5f, kHalfRoom}, 0.0f},
        {"WallFront", {0, kWallHeight * 0.5f, -kHalfRoom}, 180.0f},
        {"WallLeft", {-kHalfRoom, kWallHeight * 0.5f, 0}, -90.0f},
        {"WallRight", {kHalfRoom, kWallHeight * 0.5f, 0}, 90.0f},
    };
    for (const Side& s : sides) {
        const engine::Quaternion turn = engine::Quaternion::Euler(0, s.yaw, 0);
        Piece(s.name, room, engine::MeshGen::Quad(kHalfRoom * 2.0f, kWallHeight), wall, s.position, turn)
            ->GetComponent<engine::MeshRenderer>()
            ->SetCastShadows(false);
        const Vector3 inward = turn * Vector3(0, 0, -0.012f);
        Piece("Skirting", room, engine::MeshGen::Box({kHalfRoom * 2.0f, 0.12f, 0.024f}), skirting,
              Vector3(s.position.x, 0.06f, s.position.z) + inward, turn);
    }
    Piece("Ceiling", room, engine::MeshGen::Plane(kHalfRoom * 2.0f, kHalfRoom * 2.0f), wall, {0, kWallHeight, 0},
          engine::Quaternion::Euler(180.0f, 0, 0))
        ->GetComponent<engine::MeshRenderer>()
        ->SetCastShadows(false);
}

void Window(engine::Transform* room, const engine::MaterialPtr& frameWood) {
    auto view = engine::Material::Create("Unlit", "WindowView");
    view->SetMainTexture(WindowTexture());
    const float z = kHalfRoom - 0.02f;
    const Vector3 centre{-1.1f, 1.65f, z};
    Piece("WindowView", room, engine::MeshGen::Quad(1.3f, 1.5f), view, centre);
    // Frame and glazing bars.
    const float fw = 0.07f;
    Piece("WindowFrameTop", room, engine::MeshGen::Box({1.44f, fw, 0.06f}), frameWood, centre + Vector3(0, 0.75f, 0));
    Piece("WindowFrameBottom", room, engine::MeshGen::Box({1.52f, fw * 1.4f, 0.14f}), frameWood,
          centre + Vector3(0, -0.76f, -0.04f));
    Piece("WindowFrameLeft", room, engine::MeshGen::Box({fw, 1.56f, 0.06f}), frameWood, centre + Vector3(-0.685f, 0, 0));
    Piece("WindowFrameRight", room, engine::MeshGen::Box({fw, 1.56f, 0.06f}), frameWood, centre + Vector3(0.685f, 0, 0));
    Piece("WindowBarV", room, engine::MeshGen::Box({0.03f, 1.5f, 0.03f}), frameWood, centre);
    Piece("WindowBarH", room, engine::MeshGen::Box({1.3f, 0.03f, 0.03f}), frameWood, centre + Vector3(0, 0.2f, 0));
}

void Picture(engine::Transform* room, const engine::MaterialPtr& frameWood) {
    auto print = engine::Material::Create("Lit", "Print");
    print->SetMainTexture(PrintTexture());
    const Vector3 centre{1.25f, 1.6f, kHalfRoom - 0.03f};
    Piece("PictureFrame", room, engine::MeshGen::Box({0.62f, 0.80f, 0.03f}), frameWood, centre);
    Piece("Picture", room, engine::MeshGen::Quad(0.52f, 0.70f), print, centre + Vector3(0, 0, -0.016f));
}

void Bench(engine::Transform* room, const engine::MaterialPtr& wood) {
    GameObject* bench = GameObject::Create("Bench", room);
    const float top = GameSceneRoom::BenchTopHeight;
    const float width = 1.5f, depth = 0.66f, thickness = 0.05f;
    Piece("BenchTop", bench->transform(), engine::MeshGen::Box({width, thickness, depth}), wood,
          {0, top - thickness * 0.5f, 0}, engine::Quaternion::identity(), true);
    const float legH = top - thickness;
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (width * 0.5f - 0.07f);
        const float z = (i < 2 ? -1.0f : 1.0f) * (depth * 0.5f - 0.07f);
        Piece("BenchLeg", bench->transform(), engine::MeshGen::Box({0.06f, legH, 0.06f}), wood, {x, legH * 0.5f, z},
              engine::Quaternion::identity(), true);
    }
    // Aprons under the top and a low shelf between the legs.
    Piece("ApronFront", bench->transform(), engine::MeshGen::Box({width - 0.14f, 0.09f, 0.025f}), wood,
          {0, top - thickness - 0.045f, -(depth * 0.5f - 0.07f)});
    Piece("ApronBack", bench->transform(), engine::MeshGen::Box({width - 0.14f, 0.09f, 0.025f}), wood,
          {0, top - thickness - 0.045f, depth * 0.5f - 0.07f});
    Piece("Shelf", bench->transform(), engine::MeshGen::Box({width - 0.14f, 0.03f, depth - 0.14f}), wood,
          {0, 0.16f, 0}, engine::Quaternion::identity(), true);
}

void PottedPlant(engine::Transform* room) {
    GameObject* plant = GameObject::Create("PottedPlant", room);
    plant->transform()->SetLocalPosition({1.25f, 0, 0.35f});
    auto pot = Lit("Pot", {0.74f, 0.42f, 0.30f, 1});
    Piece("Pot", plant->transform(), engine::MeshGen::Cylinder(0.15f, 0.34f, 32), pot, {0, 0.17f, 0},
          engine::Quaternion::identity(), true);
    auto soil = Lit("PotSoil", {0.22f, 0.16f, 0.11f, 1});
    Piece("PotSoil", plant->transform(), engine::MeshGen::Cylinder(0.135f, 0.02f, 24), soil, {0, 0.335f, 0});
    auto leaf = Lit("Leaf", {0.34f, 0.56f, 0.30f, 1});
    for (int i = 0; i < 14; ++i) {
        const float yaw = static_cast<float>(i) * 137.5f;
        const float length = 0.42f + 0.22f * Hash(i, 1, 9);
        Piece("Leaf", plant->transform(), engine::MeshGen::LeafBlade(length, 0.07f, 0.55f + 0.3f * Hash(i, 2, 9), 8), leaf,
              {0, 0.33f, 0}, engine::Quaternion::Euler(-12.0f - 14.0f * Hash(i, 3, 9), yaw, 0));
    }
}

// A floor lamp beside the bench: a weighted round foot, a slim brass pole and a warm, softly glowing
// linen shade (its glow is the lamp's light; the room's light stays the one sun).
void FloorLamp(engine::Transform* room) {
    GameObject* lamp = GameObject::Create("FloorLamp", room);
    lamp->transform()->SetLocalPosition({-1.08f, 0, 0.32f});
    MeshBuilder stand;
    const Color32 brass(196, 160, 96);
    stand.AddLathe({{0.0f, 0.0f}, {0.17f, 0.0f}, {0.17f, 0.02f}, {0.12f, 0.045f}, {0.0f, 0.05f}}, 32, brass);
    stand.AddTube({{0, 0.04f, 0}, {0, 0.8f, 0}, {0, 1.46f, 0}}, {0.013f, 0.012f, 0.011f}, 12, brass);
    stand.AddLathe({{0.0f, 1.44f}, {0.03f, 1.44f}, {0.03f, 1.5f}, {0.0f, 1.5f}}, 16, Color32(236, 226, 204));
    auto metal = Lit("LampBrass", {1, 1, 1, 1});
    metal->SetFloat("_Glossiness", 0.7f);
    metal->SetColor("_SpecularReflectivity", Color(0.5f, 0.45f, 0.35f, 1));
    Piece("LampStand", lamp->transform(), stand.Build("LampStand"), metal, {0, 0, 0}, engine::Quaternion::identity(), true);
    // The shade: an open drum, wider at the bottom, seen from inside and out.
    MeshBuilder shade;
    const Color32 linen(250, 238, 214);
    shade.AddLathe({{0.23f, 1.34f}, {0.215f, 1.42f}, {0.19f, 1.52f}, {0.17f, 1.6f}}, 40, linen);
    shade.AddLathe({{0.168f, 1.6f}, {0.188f, 1.52f}, {0.213f, 1.42f}, {0.228f, 1.34f}}, 40, linen);
    auto glow = Lit("LampShade", {1.0f, 0.94f, 0.84f, 1});
    glow->SetColor("_EmissionColor", Color(0.62f, 0.46f, 0.26f, 1));
    Piece("LampShade", lamp->transform(), shade.Build("LampShade"), glow, {0, 0, 0});
}

}  // namespace

GameObject* GameSceneRoom::Build() {
    Lighting();
    GameObject* room = GameObject::Create("Room");
    engine::Transform* t = room->transform();

    auto floorWood = Lit("FloorWood", {1, 1, 1, 1}, WoodTexture({0.66f, 0.47f, 0.32f, 1}, 4, 3), {9.0f, 4.0f});
    auto benchWood = Lit("BenchWood", {1, 1, 1, 1}, WoodTexture({0.55f, 0.36f, 0.22f, 1}, 0, 8, true), {1.0f, 1.0f});
    auto wall = Lit("Wall", {1, 1, 1, 1}, PlasterTexture({0.86f, 0.75f, 0.64f, 1}, 4), {3.0f, 1.5f});
    auto skirting = Lit("Skirting", {0.93f, 0.90f, 0.84f, 1});
    auto frameWood = Lit("FrameWood", {0.93f, 0.90f, 0.84f, 1});
    auto pictureFrame = Lit("PictureFrameWood", {1, 1, 1, 1}, WoodTexture({0.42f, 0.28f, 0.18f, 1}, 0, 12));

    Piece("Floor", t, engine::MeshGen::Plane(kHalfRoom * 2.0f, kHalfRoom * 2.0f), floorWood, {0, 0, 0});
    auto rug = Lit("Rug", {1, 1, 1, 1}, RugTexture());
    Piece("Rug", t, engine::MeshGen::Box({2.4f, 0.01f, 1.7f}), rug, {0, 0.005f, 0});
    Walls(t, wall, skirting);
    Window(t, frameWood);
    Picture(t, pictureFrame);
    Bench(t, benchWood);
    PottedPlant(t);
    FloorLamp(t);

    GameObject* spot = GameObject::Create(NewAquariumsManager::BenchSpotName);
    spot->transform()->SetPosition({0, BenchTopHeight, 0});
    return spot;
}

}  // namespace game
