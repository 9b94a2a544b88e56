#include "game/scenes/ShellMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshAssembler.h"

namespace game {

using engine::Color32;
using engine::Mathf;
using engine::Vector3;

constexpr float kPi = Mathf::PI;

engine::MeshPtr ShellMesh::Build(ShellStyle style, float size, uint32_t seed) {
    const engine::ValueNoise noise{seed == 0 ? 1u : seed};
    engine::MeshAssembler b;
    b.useColors = true;
    const Color32 light(246, 234, 218), dark(205, 140, 105);
    if (style == ShellStyle::Scallop || style == ShellStyle::Cockle) {
        // One valve lying convex side up: a fan from the hinge (r = 0) to the rim (r = 1) with radial
        // ribs; the rim touches the ground, the hinge is the highest point.
        const bool cockle = style == ShellStyle::Cockle;
        const int fan = cockle ? 72 : 40, radial = cockle ? 18 : 14;
        const float spread = (cockle ? 84.0f : 62.0f) * Mathf::Deg2Rad;
        const int ribs = cockle ? 26 + static_cast<int>(noise.Hash(1, 1, 1) * 8) : 14 + static_cast<int>(noise.Hash(1, 1, 1) * 6);
        const float H = size * (cockle ? 0.42f : 0.32f);
        auto height = [&](float u, float r) {
            const float across = std::sqrt(std::max(0.0f, std::cos(u * kPi * 0.5f)));
            const float ribWave = 0.5f + 0.5f * std::cos(u * ribs * kPi);
            return H * (1.0f - r * r) * (0.35f + 0.65f * across) + ribWave * size * 0.03f * r * across;
        };
        auto at = [&](float u, float r) {
            const float th = u * spread;
            return Vector3(std::sin(th) * r * size, height(u, r), std::cos(th) * r * size - size * 0.5f);
        };
        for (int i = 0; i <= radial; ++i)
            for (int k = 0; k <= fan; ++k) {
                const float u = static_cast<float>(k) / fan * 2 - 1, r = static_cast<float>(i) / radial;
                const float ribWave = 0.5f + 0.5f * std::cos(u * ribs * kPi);
                Color32 c = Color32::Lerp(light, dark, 0.15f + 0.6f * (1 - ribWave) * (0.3f + 0.7f * r));
                if (i % 4 == 3) c = engine::ShadeColor(c, 0.92f);  // growth lines
                // A cockle's broad brown growth bands.
                if (cockle && std::sin(r * 19.0f + noise.Hash(2, 2, 2) * 6.0f) > 0.55f) c = Color32::Lerp(c, dark, 0.55f);
                b.Add(at(u, r), {0, 1, 0}, {u * 0.5f + 0.5f, r}, c);
            }
        const int row = fan + 1;
        for (int i = 0; i < radial; ++i)
            for (int k = 0; k < fan; ++k) {
                const uint32_t a = i * row + k;
                b.QuadIdx(a, a + row, a + row + 1, a + 1);
            }
        // The underside, flat on the ground.
        const uint32_t base = static_cast<uint32_t>(b.pos.size());
        for (int i = 0; i <= radial; ++i)
            for (int k = 0; k <= fan; ++k) {
                const float u = static_cast<float>(k) / fan * 2 - 1, r = static_cast<float>(i) / radial;
                Vector3 p = at(u, r);
                p.y = 0.0f;
                b.Add(p, {0, -1, 0}, {u * 0.5f + 0.5f, r}, engine::ShadeColor(light, 0.9f));
            }
        for (int i = 0; i < radial; ++i)
            for (int k = 0; k < fan; ++k) {
                const uint32_t a = base + i * row + k;
                b.QuadIdx(a, a + 1, a + row + 1, a + row);
            }
        // Closing strips along the two straight sides and the hinge, so no gap shows at a low angle.
        for (int side = 0; side < 2; ++side) {
            // Square to the straight edge, outwards (the edge runs from the hinge at the fan's side angle).
            const Vector3 out = Vector3(side ? std::cos(spread) : -std::cos(spread), 0, -std::sin(spread));
            for (int i = 0; i < radial; ++i) {
                const Vector3 p0 = at(side ? 1.0f : -1.0f, static_cast<float>(i) / radial);
                const Vector3 p1 = at(side ? 1.0f : -1.0f, static_cast<float>(i + 1) / radial);
                const uint32_t a = b.Add(p0, out, {0, 0}, dark), c = b.Add(p1, out, {0, 0}, dark);
                const uint32_t d = b.Add({p1.x, 0, p1.z}, out, {0, 0}, dark), e = b.Add({p0.x, 0, p0.z}, out, {0, 0}, dark);
                b.QuadIdx(a, c, d, e);
            }
        }
        return b.Finish("Shell", true);
    }
    // Spiral: a tube wound up a cone, fat whorls at the bottom narrowing to the tip, the mouth closed.
    // A snail's few round whorls sit low; a conch's many narrow ones climb to a tall spire.
    const bool conch = style == ShellStyle::Conch;
    const int steps = conch ? 160 : 120, around = 16;
    const float turns = conch ? 6.0f : 3.2f;
    const float rise = conch ? 1.9f : 0.8f, spread = conch ? 0.24f : 0.34f, fat = conch ? 0.2f : 0.3f;
    auto grow = [conch](float t) { return conch ? 0.07f + 0.93f * std::pow(t, 1.5f) : 0.1f + 0.9f * t; };  // tip 0, mouth 1
    auto spine = [&](float t) {
        const float a = t * turns * 2 * kPi;
        const float R = size * spread * grow(t);
        return Vector3(std::cos(a) * R, size * rise * (1.0f - t) + size * 0.22f * grow(t), std::sin(a) * R);
    };
    auto radiusAt = [&](float t) { return size * fat * grow(t); };
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const Vector3 c = spine(t);
        const Vector3 tan = (spine(std::min(t + 0.004f, 1.0f)) - spine(std::max(t - 0.004f, 0.0f))).normalized();
        Vector3 side = Vector3::Cross(Vector3::up(), tan);
        side = side.sqrMagnitude() > 1e-6f ? side.normalized() : Vector3::right();
        const Vector3 up = Vector3::Cross(tan, side).normalized();
        const float r = radiusAt(t);
        for (int k = 0; k <= around; ++k) {
            const float a = static_cast<float>(k) / around * 2 * kPi;
            const Vector3 n = (side * std::cos(a) + up * std::sin(a)).normalized();
            const float stripe = 0.5f + 0.5f * std::sin(t * turns * 2 * kPi * 3.0f + std::cos(a) * 1.5f);
            const Color32 col = Color32::Lerp(light, dark, 0.15f + 0.6f * stripe * (0.3f + 0.7f * t));
            b.Add(c + n * r, n, {t, static_cast<float>(k) / around}, col);
        }
    }
    const int row = around + 1;
    for (int i = 0; i < steps; ++i)
        for (int k = 0; k < around; ++k) {
            const uint32_t a = i * row + k;
            b.QuadIdx(a, a + row, a + row + 1, a + 1);
        }
    const uint32_t last = static_cast<uint32_t>(steps * row);
    const Vector3 mouthDir = (spine(1.0f) - spine(0.99f)).normalized();
    const uint32_t centre = b.Add(spine(1.0f), mouthDir, {1, 0.5f}, Color32(250, 205, 185));
    std::vector<uint32_t> rim;
    for (int k = 0; k <= around; ++k) rim.push_back(b.Add(b.pos[last + k], mouthDir, {1, 0}, Color32(250, 205, 185)));
    for (int k = 0; k < around; ++k) b.Tri(centre, rim[k], rim[k + 1]);
    // The tube's own normals are exact; recomputing them would fold where the whorls touch.
    auto m = b.Finish("Shell", false);
    // Rest the lowest point on the ground.
    std::vector<Vector3> v = m->vertices();
    float minY = 1e9f;
    for (const Vector3& p : v) minY = std::min(minY, p.y);
    for (Vector3& p : v) p.y -= minY;
    m->SetVertices(std::move(v));
    return m;
}

}  // namespace game
