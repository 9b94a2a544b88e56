/*
 * Builds a furnished room from generated meshes and from textures computed pixel by pixel, then
 * returns handles to the objects that tests look at. The builder runs once from top to bottom:
 * camera and light, room, tank, tank contents, then the crate, pane and splash. Whatever belongs
 * to the tank is parented to its transform and placed in tank coordinates, while the rest uses
 * world coordinates. The bench top, tank base and water level are tied together by their numbers,
 * so moving one means moving the others. Animations and particles are advanced by hand at the end
 * of their setup, so even a first frame with no elapsed time shows them in motion.
 */
#include "tests/engine/render/RenderTestScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace aqtest {

namespace {

// Position and rotation are local to the parent, or world values when there is none. Scale is left
// alone, so a caller that needs one sets it on the returned object.
GameObject* Add(const char* name, MeshPtr mesh, MaterialPtr mat, const Vector3& pos,
                const Vector3& euler = Vector3::zero(), Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(mat));
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

// A slim two-tone body one unit long that bends towards its back end (uv2.x), for the swim clip.
MeshPtr Swimmer(Color32 top, Color32 belly) {
    MeshPtr m = MeshGen::Sphere(0.5f, 20, 10);
    std::vector<Vector3> v = m->vertices();
    std::vector<Vector3> n = m->normals();
    std::vector<Vector2> weights;
    std::vector<Color32> colors;
    for (size_t i = 0; i < v.size(); ++i) {
        // Squeezes the sphere to 0.16 wide and 0.36 high but leaves its length of one unit along
        // z. Vertex order and count don't change, so the sphere's triangles still fit.
        v[i] = Vector3(v[i].x * 0.16f, v[i].y * 0.36f, v[i].z);
        // Normals are divided by the scale that the positions were multiplied by, then normalised
        // again; scaling them like positions would tilt them off the flattened surface.
        n[i] = Vector3(n[i].x / 0.16f, n[i].y / 0.36f, n[i].z).normalized();
        // The bend weight is 0 from z = 0.08 forwards, 0.5 at z = -0.15 and 1 from z = -0.38 back,
        // so the front stays stiff and the tail end moves fully.
        weights.emplace_back(std::clamp((0.08f - v[i].z) / 0.46f, 0.0f, 1.0f), 0.0f);
        colors.push_back(v[i].y > 0 ? top : belly);
    }
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV2(std::move(weights));
    m->SetColors(std::move(colors));
    return m;
}

// Repeatable noise from 0 to 1, both ends included: the same pair gives the same value on each
// run. The arithmetic is unsigned because overflow must wrap, which signed integers don't
// guarantee.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Wood: fine grain lines with slow waviness and a few darker streaks, in warm browns.
Texture2DPtr WoodTexture() {
    const int w = 512, h = 256;
    auto t = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Shifts the grain by up to 9 rows either way, so the lines below wander along x
            // instead of running straight.
            const float wave = std::sin(x * 0.012f + std::sin(x * 0.003f + y * 0.02f) * 2.0f) * 9.0f;
            // Grain lines repeat about every 7 rows (2 pi / 0.9), the broader streaks about every
            // 57 (2 pi / 0.11).
            const float ring = 0.5f + 0.5f * std::sin((y + wave) * 0.9f);
            const float streak = 0.5f + 0.5f * std::sin((y + wave * 1.7f) * 0.11f + 1.3f);
            // Dividing x by 6 holds the noise for six pixels, which draws short dashes along the
            // grain.
            const float fine = Hash(x / 6, y) * 0.06f;
            // The brightness stays between 0.74 and 1.04, so the strongest channel peaks at 0.60 *
            // 1.04 = 0.624 and nothing clips.
            const float k = 0.74f + 0.12f * ring * ring + 0.12f * streak + fine;
            t->SetPixel(x, y, Color(0.60f * k, 0.39f * k, 0.23f * k, 1));
        }
    t->Apply();
    return t;
}

// Painted planks: three boards with dark seams and a worn edge, for the crate.
Texture2DPtr PlankTexture() {
    const int n = 128;
    auto t = Texture2D::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Multiply before dividing, since y / n alone would be 0 for every row. Row 50 gives
            // 150 / 128 = board 1, and its offset is 50 - 128 / 3 = 8, past the seam.
            const int board = y * 3 / n;
            const int inBoard = y - board * n / 3;
            const bool seam = inBoard < 2;
            const bool frame = x < 7 || x >= n - 7;
            // Adding the board number to the phase gives each board its own grain instead of one
            // pattern repeated three times.
            const float grain = 0.93f + 0.07f * std::sin(inBoard * 1.1f + board * 2.1f + std::sin(x * 0.045f + board) * 2.5f);
            // Noise is read per 2 x 2 block, and about 7 blocks in 100 come out worn.
            const float wear = Hash(x / 2, y / 2) > 0.93f ? 0.85f : 1.0f;
            float k = grain * wear * (frame ? 0.88f : 1.0f);
            if (seam) k *= 0.45f;
            // Equal channels keep the texture grey, leaving the hue to the material's colour.
            t->SetPixel(x, y, Color(k, k, k, 1));
        }
    t->Apply();
    return t;
}

// Sand: speckled warm grains.
Texture2DPtr SandTexture() {
    const int n = 256;
    auto t = Texture2D::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // One value per pixel for the grains and one per 4 x 4 block for soft patches; the
            // offsets 91 and 17 keep the two patterns from reading the same noise near the origin.
            const float g = Hash(x, y), c = Hash(x / 4 + 91, y / 4 + 17);
            // Squaring g makes bright grains rarer. The factor runs from 0.82 to 1.12, so red
            // reaches 0.86 * 1.12 = 0.963 at most.
            const float k = 0.82f + 0.22f * g * g + 0.08f * c;
            Color col(0.86f * k, 0.78f * k, 0.62f * k, 1);
            if (g > 0.985f) col = Color(0.45f, 0.40f, 0.36f, 1);  // a few dark grains
            t->SetPixel(x, y, col);
        }
    t->Apply();
    return t;
}

// Returns a new material on each call, so changing one object's look leaves others alone; objects
// share a look when they are handed the same pointer, as the bench and its legs are.
MaterialPtr Lit(const Color& c, float gloss = 0.3f) {
    auto m = Material::Create("Lit");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

}  // namespace

RenderTestScene BuildRenderTestScene() {
    RenderTestScene s;

    s.camera = GameObject::Create("Main Camera");
    s.camera->SetTag("MainCamera");
    auto* cam = s.camera->AddComponent<Camera>();
    cam->SetFieldOfView(42);
    cam->SetNearClipPlane(0.05f);
    cam->SetFarClipPlane(30);
    cam->SetBackgroundColor(Color(0.55f, 0.60f, 0.62f));
    s.camera->transform()->SetPosition(Vector3(0.18f, 1.32f, -1.55f));
    // Must follow SetPosition, because the direction is worked out from where the camera stands.
    s.camera->transform()->LookAt(Vector3(0.0f, 1.02f, 0.05f));

    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color(1.0f, 0.93f, 0.82f));
    light->SetIntensity(0.95f);
    sun->transform()->SetRotation(Quaternion::Euler(48, 28, 0));

    // The room.
    Add("Wall", MeshGen::Box(Vector3(8, 4, 0.1f)), Lit(Color(0.70f, 0.74f, 0.70f), 0.1f), Vector3(0, 2, 0.75f));
    Add("Floor", MeshGen::Plane(8, 6), Lit(Color(0.45f, 0.33f, 0.25f), 0.2f), Vector3(0, 0, 0));
    auto wood = Lit(Color::white(), 0.35f);
    wood->SetMainTexture(WoodTexture());
    wood->SetMainTextureScale(Vector2(2.0f, 1.0f));
    // The slab spans y 0.74 to 0.80: the legs end at its underside, and the tank, crate and spare
    // pane stand on its top.
    GameObject* bench = Add("Bench", MeshGen::Box(Vector3(2.0f, 0.06f, 0.8f)), wood, Vector3(0, 0.77f, 0.15f));
    bench->GetComponent<MeshRenderer>()->SetContactShadow(false);
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the side and bit 1 the depth, so i = 2 is the left back leg at (-0.92,
        // 0.48).
        const float x = (i & 1) ? 0.92f : -0.92f, z = (i & 2) ? 0.48f : -0.18f;
        Add("Bench Leg", MeshGen::Box(Vector3(0.06f, 0.74f, 0.06f)), wood, Vector3(x, 0.37f, z));
    }

    // The tank: 0.9 x 0.5 x 0.4 on the bench.
    const float base = 0.80f, w = 0.9f, h = 0.5f, d = 0.4f, th = 0.008f;
    GameObject* tank = GameObject::Create("Tank");
    tank->transform()->SetPosition(Vector3(0, base, 0.1f));
    Transform* tt = tank->transform();
    auto glass = Material::Create("Glass", "Glass");
    auto addPane = [&](const char* name, const Vector3& size, const Vector3& pos) {
        return Add(name, MeshGen::Box(size), glass, pos, Vector3::zero(), tt);
    };
    addPane("Glass Front", Vector3(w, h, th), Vector3(0, h / 2, -d / 2));
    addPane("Glass Back", Vector3(w, h, th), Vector3(0, h / 2, d / 2));
    addPane("Glass Left", Vector3(th, h, d), Vector3(-w / 2, h / 2, 0));
    addPane("Glass Right", Vector3(th, h, d), Vector3(w / 2, h / 2, 0));
    auto trim = Lit(Color(0.10f, 0.10f, 0.11f), 0.6f);
    // Two rims, at the foot and the lip. The lower is 0.024 high and centred at 0.012, so it spans
    // 0 to 0.024; the upper is 0.012 high and ends exactly at the glass top, 0.5.
    for (float y : {0.012f, h - 0.006f}) {
        const float ty = y < 0.1f ? 0.024f : 0.012f;
        Add("Trim", MeshGen::Box(Vector3(w + 0.012f, ty, 0.012f)), trim, Vector3(0, y, -d / 2 - 0.002f), Vector3::zero(), tt);
        Add("Trim", MeshGen::Box(Vector3(w + 0.012f, ty, 0.012f)), trim, Vector3(0, y, d / 2 + 0.002f), Vector3::zero(), tt);
        Add("Trim", MeshGen::Box(Vector3(0.012f, ty, d + 0.012f)), trim, Vector3(-w / 2 - 0.002f, y, 0), Vector3::zero(), tt);
        Add("Trim", MeshGen::Box(Vector3(0.012f, ty, d + 0.012f)), trim, Vector3(w / 2 + 0.002f, y, 0), Vector3::zero(), tt);
    }
    const float waterTop = h - 0.05f;
    auto sand = Lit(Color::white(), 0.05f);
    sand->SetMainTexture(SandTexture());
    sand->SetMainTextureScale(Vector2(3, 1.4f));
    sand->SetFloat("_ReceiveCaustics", 1);
    Add("Sand", MeshGen::Box(Vector3(w - 0.02f, 0.05f, d - 0.02f)), sand, Vector3(0, 0.025f, 0), Vector3::zero(), tt);
    auto water = Material::Create("Water", "Water");
    // The block runs from 0.01 to 0.45: height 0.44, centre 0.01 + 0.22 = 0.23. It is 0.882 wide
    // against 0.892 between the panes, so its sides never share a plane with the glass, which
    // would flicker.
    Add("Water", MeshGen::Box(Vector3(w - 0.018f, waterTop - 0.01f, d - 0.018f)), water,
        Vector3(0, 0.01f + (waterTop - 0.01f) / 2, 0), Vector3::zero(), tt);
    Shader::SetGlobalFloat("_CausticsStrength", 0.6f);
    Shader::SetGlobalFloat("_CausticsScale", 7.0f);
    // The level is a world height, 0.80 + 0.45 = 1.25, so the tank's base must be added. These
    // values are global to the shaders, not tied to this scene's objects.
    Shader::SetGlobalFloat("_WaterLevel", base + waterTop);

    auto rockMat = Lit(Color(0.60f, 0.55f, 0.50f), 0.15f);
    rockMat->SetFloat("_ReceiveCaustics", 1);
    Add("Rock", MeshGen::RoundedRock(0.09f, 7), rockMat, Vector3(-0.25f, 0.06f, 0.08f), Vector3(0, 30, 0), tt);
    Add("Rock", MeshGen::RoundedRock(0.05f, 3), rockMat, Vector3(-0.12f, 0.05f, 0.12f), Vector3(0, 75, 0), tt);
    auto shellMat = Lit(Color::white(), 0.5f);
    shellMat->SetFloat("_ReceiveCaustics", 1);
    Add("Pebble", MeshGen::RoundedRock(0.025f, 11, 0.2f), shellMat, Vector3(0.12f, 0.055f, -0.1f), Vector3(0, -40, 0), tt);
    Add("Pebble", MeshGen::RoundedRock(0.018f, 12, 0.2f), shellMat, Vector3(0.2f, 0.055f, -0.05f), Vector3(0, 20, 0), tt);

    auto leaf = Material::Create("Lit/DoubleSided", "Leaf");
    leaf->SetColor(Color(0.30f, 0.62f, 0.28f));
    leaf->SetFloat("_SwayAmount", 0.025f);
    leaf->SetFloat("_ReceiveCaustics", 1);
    // Nine blades in one clump. Remainders by 3 and by 2 vary size, lean and bend out of step, so
    // neighbours differ. They start at 0.045, just under the sand's top at 0.05, which hides their
    // feet.
    for (int i = 0; i < 9; ++i) {
        const float a = i * 40.0f, r = 0.015f + 0.01f * (i % 3);
        const Vector3 at(0.3f + std::cos(a) * r, 0.045f, 0.1f + std::sin(a) * r);
        Add("Leaf", MeshGen::LeafBlade(0.2f + 0.08f * (i % 3), 0.045f, 0.35f + 0.1f * (i % 2)), leaf, at,
            Vector3(-8.0f + (i % 3) * 5.0f, a, 0), tt);
    }
    // A second clump, whose six blades share one root and fan out by yaw in steps of 60 degrees,
    // from 15 to 315.
    for (int i = 0; i < 6; ++i) {
        const float a = i * 60.0f + 15;
        Add("Leaf", MeshGen::LeafBlade(0.14f + 0.03f * (i % 2), 0.03f, 0.5f), leaf, Vector3(-0.36f, 0.045f, 0.14f),
            Vector3(-10, a, 0), tt);
    }

    struct SwimmerDef {
        Color32 top, belly;
        Vector3 pos;
        float yaw, scale;
    };
    const SwimmerDef swimmers[] = {{Color32(230, 120, 40), Color32(250, 225, 190), Vector3(-0.08f, 0.24f, -0.02f), 100, 0.13f},
                                   {Color32(40, 90, 190), Color32(200, 225, 245), Vector3(0.18f, 0.32f, 0.06f), -120, 0.11f},
                                   {Color32(230, 120, 40), Color32(250, 225, 190), Vector3(0.05f, 0.17f, 0.1f), 200, 0.09f}};
    int n = 0;
    for (const SwimmerDef& f : swimmers) {
        auto mat = Lit(Color::white(), 0.55f);
        GameObject* go = Add("Swimmer", Swimmer(f.top, f.belly), mat, f.pos, Vector3(0, f.yaw, 0), tt);
        // The body is one unit long, so the scale is also its length: 0.13 for the first.
        go->transform()->SetLocalScale(Vector3(f.scale, f.scale, f.scale));
        auto* anim = go->AddComponent<Animation>(AnimationClip::FishSwim(0.9f + 0.2f * n));
        anim->Play();
        // Each swimmer starts at another moment, 0.21, 0.51 and 0.81, so they don't beat in step.
        // The time is set after Play and before Sample, which applies the pose at once without
        // waiting for a tick.
        if (AnimationState* st = anim->GetState("Swim")) st->SetTime(0.21f + 0.3f * n);
        anim->Sample();
        ++n;
    }

    // A filter in the back right corner, and an air stone at the back with its column of bubbles.
    Add("Filter", MeshGen::Box(Vector3(0.06f, 0.34f, 0.05f)), Lit(Color(0.18f, 0.2f, 0.22f), 0.5f),
        Vector3(0.38f, 0.22f, 0.16f), Vector3::zero(), tt);
    Add("Air Stone", MeshGen::Cylinder(0.018f, 0.02f, 16), Lit(Color(0.35f, 0.36f, 0.4f), 0.1f),
        Vector3(0.02f, 0.058f, 0.15f), Vector3::zero(), tt);
    GameObject* bubbles = GameObject::Create("Bubbles", tt);
    bubbles->transform()->SetLocalPosition(Vector3(0.02f, 0.07f, 0.15f));
    auto* ps = bubbles->AddComponent<ParticleSystem>();
    {
        ParticleSettings& b = ps->main();  // a thin stream of bubbles that weave as they rise
        // Starts from the defaults, so the lines below are the full list of what differs. It has
        // to come before surfaceY is set, or it would wipe that too.
        b = ParticleSettings{};
        b.simulationSpace = ParticleSpace::World;
        b.startLifetimeMin = 2.2f;
        b.startLifetimeMax = 3.6f;
        b.startSpeedMin = 0.14f;
        b.startSpeedMax = 0.24f;
        b.startSizeMin = 0.010f;
        b.startSizeMax = 0.028f;
        b.startColorA = Color(1, 1, 1, 0.75f);
        b.rateOverTime = 9;
        b.angle = 6;
        b.radius = 0.015f;
        b.wobble = 0.025f;
        b.style = ParticleStyle::Bubble;
    }
    // A world height like the simulation space: 1.25, which is 0.38 above the emitter at 0.80 +
    // 0.07 = 0.87.
    ps->main().surfaceY = base + waterTop;
    ps->Play();
    // Runs 180 / 60 = 3 seconds in frame-sized steps, which at 9 bubbles a second is about 27
    // emitted.
    for (int i = 0; i < 180; ++i) ps->Simulate(1.0f / 60.0f);  // a running stream, not a fresh one

    // The things the window test checks.
    s.crateColor = Color(0.78f, 0.30f, 0.16f);
    auto crateMat = Lit(s.crateColor, 0.25f);
    crateMat->SetMainTexture(PlankTexture());
    // Half its height above the bench: 0.9 - 0.1 = 0.80, so it rests on the wood.
    s.crate = Add("Crate", MeshGen::Box(Vector3(0.2f, 0.2f, 0.2f)), crateMat, Vector3(0.72f, 0.9f, -0.05f),
                  Vector3(0, -20, 0));
    s.crate->GetComponent<MeshRenderer>()->SetContactShadow(true);
    auto pane = Material::Create("Glass", "Spare Glass");
    s.sparePane = Add("Spare Pane", MeshGen::Box(Vector3(0.3f, 0.36f, 0.008f)), pane, Vector3(-0.68f, 0.98f, 0.05f),
                      Vector3(0, 25, 0));
    s.splash = GameObject::Create("Splash");
    // Where something just dropped into the water, left of the middle.
    s.splash->transform()->SetPosition(Vector3(-0.22f, base + waterTop + 0.01f, 0.05f));
    auto* sp = s.splash->AddComponent<ParticleSystem>();
    sp->main() = ParticleSettings{};  // droplets thrown up and falling back
    // With no loop and no steady rate, the whole effect is the single burst of 70.
    sp->main().loop = false;
    sp->main().playOnAwake = false;
    sp->main().rateOverTime = 0;
    sp->main().startLifetimeMin = 0.45f;
    sp->main().startLifetimeMax = 0.9f;
    sp->main().startColorA = Color(0.92f, 0.98f, 1.0f, 0.9f);
    sp->main().startColorB = Color(0.70f, 0.88f, 0.95f, 0.7f);
    sp->main().gravityModifier = 0.55f;
    sp->main().angle = 38;
    sp->main().radius = 0.05f;
    sp->main().burstCount = 70;
    sp->main().startSizeMin = 0.012f;
    sp->main().startSizeMax = 0.03f;
    sp->main().startSpeedMin = 0.5f;
    sp->main().startSpeedMax = 1.0f;
    sp->Play();
    // Stops the burst in mid-air: 0.12 is well under the shortest lifetime of 0.45, so no droplet
    // has yet run out of time.
    sp->Simulate(0.12f);
    return s;
}

}  // namespace aqtest
