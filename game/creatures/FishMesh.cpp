#include "game/creatures/FishMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshAssembler.h"

namespace game {

using engine::Color32;
using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kPi = Mathf::PI;

float Smooth(float e0, float e1, float x) {
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Color32 Mix(Color32 a, Color32 b, float t) { return Color32::Lerp(a, b, t); }
Color32 Shade(Color32 c, float f) { return engine::ShadeColor(c, f); }

}  // namespace

engine::MeshPtr FishMesh::Build(const FishStyle& st) {
    engine::MeshAssembler b;
    b.useColors = true;
    b.useUv2 = true;
    const int seg = 22, ring = 16;
    const float zTail = -0.38f, zHead = 0.5f;  // the body; the tail fin continues behind zTail
    auto bendAt = [&](float z) { return Mathf::Clamp01((0.08f - z) / (0.08f - zTail)); };
    // Body profile along the length: thin at the tail stalk, fullest a little ahead of the middle,
    // a rounded snout.
    auto profile = [](float t) {
        const float front = std::pow(std::sin(kPi * std::pow(t, 0.85f)), 0.6f);
        return 0.12f + 0.88f * front * Smooth(-0.05f, 0.5f, t);
    };
    std::vector<uint32_t> rows;
    for (int i = 0; i <= seg; ++i) {
        const float t = static_cast<float>(i) / seg;  // 0 tail stalk, 1 snout
        const float z = zTail + (zHead - zTail) * t;
        const float r = (i == seg) ? 0.0f : profile(t);
        const float hh = st.height * 0.5f * r, hw = st.width * 0.5f * r;
        for (int k = 0; k <= ring; ++k) {
            const float a = static_cast<float>(k) / ring * 2 * kPi;
            const float cy = std::cos(a), sx = std::sin(a);
            const Vector3 p(sx * hw, cy * hh + 0.02f * r, z);
            // Ellipse normal, tilted forward at the snout and back at the stalk.
            Vector3 n(sx / std::max(st.width, 1e-3f), cy / std::max(st.height, 1e-3f), 0);
            n = n.normalized();
            const float slope = (profile(std::min(t + 0.02f, 1.0f)) - profile(std::max(t - 0.02f, 0.0f))) / 0.04f;
            n = (n - Vector3(0, 0, slope * 0.25f)).normalized();
            if (i == seg) n = Vector3(0, 0, 1);
            // Two tones: the back colour above, the belly below, with a soft line between.
            const float belly = Smooth(0.25f, -0.45f, cy);
            Color32 c = Mix(st.topColor, st.bellyColor, belly);
            if (st.stripes > 0) {
                const float band = std::sin((t * st.stripes) * kPi * 2);
                if (band > 0.55f && cy > -0.3f) c = Shade(c, 0.55f);
            }
            // Darker along the spine, lighter at the flanks: reads as rounded even under flat light.
            c = Shade(c, 0.86f + 0.14f * (1.0f - std::fabs(cy)) + 0.08f * belly);
            b.Add(p, n, {t, static_cast<float>(k) / ring}, c, bendAt(z));
        }
        rows.push_back(static_cast<uint32_t>(i * (ring + 1)));
    }
    for (int i = 0; i < seg; ++i)
        for (int k = 0; k < ring; ++k) {
            const uint32_t a = rows[i] + k, c = rows[i + 1] + k;
            b.QuadIdx(a, c, c + 1, a + 1);
        }
    // Close the stalk end.
    {
        const uint32_t centre = b.Add({0, 0.02f * 0.12f, zTail}, {0, 0, -1}, {0, 0.5f}, st.finColor, 1.0f);
        for (int k = 0; k < ring; ++k) b.Tri(centre, rows[0] + k + 1, rows[0] + k);
    }

    // A flat fin in the plane through `normal`, given as an outline fan from `root`; both faces.
    auto fin = [&](const std::vector<Vector3>& outline, const Vector3& normal, Color32 colour) {
        for (int side = 0; side < 2; ++side) {
            const Vector3 n = side ? -normal : normal;
            const Vector3 shift = n * 0.002f;
            std::vector<uint32_t> ids;
            for (size_t i = 0; i < outline.size(); ++i) {
                // Fins are a little translucent-looking: lighter towards their edges.
                const float edge = i == 0 ? 0.0f : 1.0f;
                ids.push_back(b.Add(outline[i] + shift, n, {outline[i].z, outline[i].y}, Shade(colour, 0.85f + 0.25f * edge),
                                    std::max(bendAt(outline[i].z), 0.0f) +
                                        std::max(0.0f, (zTail - outline[i].z)) * 2.2f));
            }
            for (size_t i = 1; i + 1 < ids.size(); ++i) b.Tri(ids[0], ids[i], ids[i + 1]);
        }
    };
    const float ts = st.tailSize;
    // Forked tail: a fan from the stalk out to two lobes with a notch between.
    fin({{0, 0.0f, zTail + 0.03f}, {0, -0.03f, zTail}, {0, -ts * 0.55f, zTail - ts * 0.62f},
         {0, -ts * 0.36f, zTail - ts * 0.66f}, {0, -ts * 0.05f, zTail - ts * 0.36f}, {0, ts * 0.05f, zTail - ts * 0.36f},
         {0, ts * 0.36f, zTail - ts * 0.66f}, {0, ts * 0.55f, zTail - ts * 0.62f}, {0, 0.03f, zTail}},
        {1, 0, 0}, st.finColor);
    // Dorsal fin along the back.
    const float dh = st.dorsalSize, top = st.height * 0.5f * 0.95f;
    fin({{0, top * 0.8f, -0.05f}, {0, top * 0.92f, 0.2f}, {0, top + dh * 0.9f, 0.06f}, {0, top + dh, -0.06f},
         {0, top * 0.72f + dh * 0.35f, -0.2f}, {0, top * 0.55f, -0.22f}},
        {1, 0, 0}, st.finColor);
    // Belly fin.
    fin({{0, -top * 0.8f, -0.02f}, {0, -top * 0.78f, 0.12f}, {0, -top - dh * 0.45f, -0.06f}, {0, -top * 0.6f, -0.16f}},
        {1, 0, 0}, st.finColor);
    // Pectoral fins, swept back and down from behind the gills.
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * st.width * 0.46f;
        fin({{x, -0.02f, 0.22f}, {x + side * 0.05f, -0.06f, 0.10f}, {x + side * 0.035f, -0.085f, 0.05f},
             {x, -0.05f, 0.16f}},
            Vector3(0.35f, -1, 0).normalized() * -1.0f * static_cast<float>(side) + Vector3(0, 0, 0), st.finColor);
    }
    // Eyes: a dark pupil ring on a pale eyeball, bulging slightly out of each side of the head.
    for (int side = -1; side <= 1; side += 2) {
        const float ez = 0.33f, ey = st.height * 0.12f;
        const float ex = side * st.width * 0.5f * profile((ez - zTail) / (zHead - zTail)) * 0.86f;
        const float er = st.height * 0.085f;
        const int es = 10;
        const uint32_t base = static_cast<uint32_t>(b.pos.size());
        for (int r = 0; r <= es / 2; ++r) {
            const float phi = static_cast<float>(r) / (es / 2) * kPi * 0.5f;  // 0 at the pupil centre
            for (int k = 0; k <= es; ++k) {
                const float a = static_cast<float>(k) / es * 2 * kPi;
                const Vector3 n(side * std::cos(phi), std::sin(phi) * std::cos(a), std::sin(phi) * std::sin(a));
                const Color32 c = phi < 0.75f ? Color32(18, 18, 24) : (phi < 0.95f ? Color32(200, 170, 60)
                                                                                   : Color32(235, 235, 225));
                b.Add(Vector3(ex, ey, ez) + Vector3(n.x * er * 0.6f, n.y * er, n.z * er), n, {0, 0}, c, 0.0f);
            }
        }
        for (int r = 0; r < es / 2; ++r)
            for (int k = 0; k < es; ++k) {
                const uint32_t a = base + r * (es + 1) + k, c = base + (r + 1) * (es + 1) + k;
                b.QuadIdx(a, c, c + 1, a + 1);
            }
    }
    return b.Finish("FishBody");
}

}  // namespace game
