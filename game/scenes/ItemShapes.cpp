/*
 * Turns a ModelHint (shape name, size, two colours) and a seed into a finished item mesh.
 * ItemShapes::Make looks the name up in the Makers table and runs the function found there, which
 * fills a MeshBuilder with tubes, lathes, boxes and ready-made meshes, often roughened and shaded
 * by noise. Make then adds sway weights where the table asks for them, builds the mesh, and lets
 * FitTo stretch it to the hinted size. The coordinates in the shape functions are therefore
 * proportions in a box about one unit wide, not final sizes. The seed drives the variation, so
 * adding or removing a random draw also changes the parts drawn after it.
 */
#include "game/scenes/ItemShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshAssembler.h"
#include "engine/render/MeshGen.h"
#include "game/scenes/MeshBuilder.h"
#include "game/scenes/ShellMesh.h"

namespace game {

using engine::Color32;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float Pi = engine::Mathf::PI;

Color32 C(const engine::Color& c) { return Color32(c); }

Color32 Mix(const engine::Color& a, const engine::Color& b, float t) { return Color32(engine::Color::Lerp(a, b, t)); }

// Points are scaled first, then rotated (Euler angles in degrees), then moved. A non-uniform scale
// therefore acts along the part's own axes, before it is turned.
Matrix4x4 Trs(const Vector3& p, const Vector3& euler = {}, const Vector3& s = {1, 1, 1}) {
    return Matrix4x4::TRS(p, Quaternion::Euler(euler), s);
}

// Small deterministic random numbers for shape variation.
struct Rng {
    // The whole generator is this one word, so copying an Rng would replay the same numbers.
    // Helpers take it by reference to keep drawing from one sequence.
    uint32_t state;
    // The multiplication spreads neighbouring seeds far apart, so that items seeded 1, 2, 3 do not
    // start with similar numbers.
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    // One xorshift step, then the low 24 bits divided by their largest value. 24 bits fit a float
    // exactly, and the result runs from 0 to 1 with both ends possible.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// A gently curving path from `from` in direction `dir`, `steps` points over `length`.
std::vector<Vector3> Wander(Vector3 from, Vector3 dir, float length, int steps, Rng& rng, float bend) {
    // Returns steps + 1 points, the start included. Callers size their radii from path.size() for
    // that reason.
    std::vector<Vector3> path{from};
    dir = dir.normalized();
    for (int i = 1; i <= steps; ++i) {
        // The heading is nudged and renormalised at each step, so bends accumulate while every
        // segment keeps the length length / steps: 1.0 over 10 steps gives 11 points 0.1 apart.
        // The vertical nudge is only 0.6 of the sideways one, so paths meander more than they
        // climb or sink.
        dir = (dir + Vector3(rng.Range(-bend, bend), rng.Range(-bend, bend) * 0.6f, rng.Range(-bend, bend))).normalized();
        from += dir * (length / static_cast<float>(steps));
        path.push_back(from);
    }
    return path;
}

// Linear radii from `start` at the first point to `end` at the last. Taper(11, 0.07, 0.025) gives
// 0.061 at index 2. The max() keeps a count of 1 from dividing by zero; the result is then just
// `start`.
std::vector<float> Taper(int count, float start, float end) {
    std::vector<float> r;
    for (int i = 0; i < count; ++i) r.push_back(start + (end - start) * static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1)));
    return r;
}

// Wood bark: darker in grooves along the branch, lighter on top; moss on upward faces if asked.
void BarkAndMoss(MeshBuilder& b, const ModelHint& h, bool moss, uint32_t seed) {
    // The noise is sampled about four times more slowly in y than in x and z (60 against 260),
    // which stretches its bumps along y.
    b.Displace([seed](const Vector3& p) { return 0.0025f * ValueNoise3(Vector3(p.x * 260, p.y * 60, p.z * 260), seed); });
    b.Shade([seed](const Vector3& p, const Vector3& n) {
        return 0.72f + 0.28f * (0.5f + 0.5f * ValueNoise3(p * 180.0f, seed + 7)) + 0.1f * n.y;
    });
    (void)h;
    (void)moss;
}

// Needs one radius per path point, since radii are read by the path's index.
void AddMossCaps(MeshBuilder& b, const std::vector<Vector3>& path, const std::vector<float>& radii, Color32 moss) {
    // A thin green layer on the upper side of a branch, as moss grows where light falls.
    std::vector<Vector3> top;
    std::vector<float> r;
    for (size_t i = 0; i < path.size(); ++i) {
        // Lifting by 0.55 r and using 0.62 r puts the top of the moss at 1.17 r, so it shows 0.17
        // r above a level branch. At that height the branch is still about 0.84 r wide to each
        // side, so the flanks of the moss stay buried in the wood.
        top.push_back(path[i] + Vector3(0, radii[i] * 0.55f, 0));
        r.push_back(radii[i] * 0.62f);
    }
    b.AddTube(top, r, 10, moss);
}

// ---- shapes ----

void Shell(MeshBuilder& b, const ModelHint& h, ShellStyle style, uint32_t seed) {
    auto mesh = ShellMesh::Build(style, 0.1f, seed);
    // Spiral shells lie on their side on the sand, as they come to rest.
    const bool whorl = style == ShellStyle::Spiral || style == ShellStyle::Conch;
    // 80 degrees about z tips the upright spiral almost flat and leaves a slight slope.
    const Matrix4x4 pose = whorl ? Trs(Vector3(), Vector3(0, 0, 80)) : Matrix4x4::identity();
    b.Add(*mesh, pose, C(h.color));
    // Growth bands in the accent colour.
    const engine::Color base = h.color, accent = h.accentColor;
    // The mesh already carries its colour times its own shading, so the bands cannot simply be
    // painted over it. The shading is worked out from the current colour first and then applied to
    // the new one.
    b.Recolor([&](const Vector3& p, Color32 c) {
        const float band = 0.5f + 0.5f * std::sin(p.x * 160.0f + p.y * 60.0f + p.z * 90.0f);
        // Squaring the band narrows the accent stripes, and the 0.8 keeps at least a fifth of the
        // base colour at their centre.
        const engine::Color painted = engine::Color::Lerp(base, accent, band * band * 0.8f);
        // Only the red channel is compared. With a base red of 0.8 and a vertex red of 153, the
        // shade is 153 / 204 = 0.75. The max() keeps the divisor at 1 or more when the base colour
        // has hardly any red.
        const float shade = static_cast<float>(c.r) / std::max(1.0f, 255.0f * base.r);  // keep the mesh's own shading
        engine::Color shaded = painted * std::clamp(shade, 0.5f, 1.0f);
        // Alpha is set outright, so that the shade factor cannot leave a vertex partly
        // transparent.
        shaded.a = 1.0f;
        return Color32(shaded);
    });
}

void Cowrie(MeshBuilder& b, const ModelHint& h) {
    auto sphere = engine::MeshGen::Sphere(0.5f, 24, 12);
    b.Add(*sphere, Matrix4x4::identity(), C(h.color));
    // The toothed slit underneath.
    b.AddBox(Vector3(0, -0.47f, 0), Vector3(0.7f, 0.06f, 0.08f), C(h.accentColor));
    // The sine runs along x, so the shade forms stripes across the shell's length, between 0.8 and
    // 1.0.
    b.Shade([&](const Vector3& p, const Vector3&) { return 0.8f + 0.2f * (0.5f + 0.5f * std::sin(p.x * 25.0f)); });
}

// Cuts a rock's round body with a few random planes (`amount` 0 none .. 1 flat faces): the broken
// faces and edges of a split stone instead of a potato. Planes facing down are left out, so it still
// rests on its flattened base.
void Facet(engine::Mesh& rock, uint32_t seed, int planes, float amount) {
    // Derived from the seed but not equal to it, so the cutting planes get their own number
    // sequence.
    Rng rng(seed * 7u + 3u);
    std::vector<std::pair<Vector3, float>> cuts;
    for (int i = 0; i < planes; ++i) {
        Vector3 n(rng.Range(-1.0f, 1.0f), rng.Range(-0.5f, 1.0f), rng.Range(-1.0f, 1.0f));
        // A vector this short has no usable direction to normalise, so the plane becomes a level
        // cut on top.
        if (n.sqrMagnitude() < 1e-4f) n = Vector3::up();
        // Each plane is stored as its unit normal and its distance from the rock's centre. With a
        // body radius near 0.5, distances of 0.24 to 0.38 all cut into the stone.
        cuts.emplace_back(n.normalized(), rng.Range(0.24f, 0.38f));
    }
    // The cuts are measured from the centre of the bounds, so the bounds must be current before it
    // is read.
    rock.RecalculateBounds();
    const Vector3 c = rock.bounds().center;
    std::vector<Vector3> v = rock.vertices();
    for (Vector3& p : v) {
        const Vector3 q = p - c;
        const float r = q.magnitude();
        // A vertex at the centre has no direction to move along, and dividing by r would fail.
        if (r < 1e-6f) continue;
        const Vector3 d = q / r;
        float limit = r;
        // Follows the ray from the centre through the vertex and finds the nearest plane it meets.
        // A plane at distance 0.3 with k = 0.8 is met at 0.3 / 0.8 = 0.375. Planes behind the ray
        // or almost parallel to it are skipped by the k test. The limit starts at r, so vertices
        // move only inwards.
        for (const auto& [n, dist] : cuts) {
            const float k = Vector3::Dot(d, n);
            if (k > 1e-3f) limit = std::min(limit, dist / k);
        }
        // Blends between the old radius and the cut. For r = 0.5 and limit = 0.375, an amount of 1
        // lands on the plane at 0.375, while 0.35 stops at about 0.456 and only hints at a face.
        p = c + d * (r + (limit - r) * amount);
    }
    rock.SetVertices(std::move(v));
    // The old normals belong to the round body; without new ones the flat faces would still be lit
    // as a curve.
    rock.RecalculateNormals();
}

// A stone: round and water-worn when `facets` is low, a broken boulder with faces, edges and faint
// layers when it is high; every seed its own proportions.
void Rock(MeshBuilder& b, const ModelHint& h, uint32_t seed, float roughness, float facets = 0.0f) {
    auto rock = engine::MeshGen::RoundedRock(0.5f, seed, roughness, 3);
    // Between 7 and 10 planes, depending on the seed. A `facets` of 0 leaves the rounded rock
    // uncut, as when Make falls back to a rock for an unknown name.
    if (facets > 0.0f) Facet(*rock, seed, 7 + static_cast<int>(seed % 4), facets);
    b.Add(*rock, Matrix4x4::identity(), C(h.color));
    b.Shade([&](const Vector3& p, const Vector3&) { return 0.82f + 0.18f * ValueNoise3(p * 9.0f, seed + 3); });
    // Layers are for strongly broken stones only: rock_boulder passes 1.0 and gets them,
    // rock_round passes 0.35 and does not.
    if (facets > 0.5f) {
        // The noise is read at one fixed point, so the tilt is a single value for the whole stone
        // and differs only by seed.
        const float tilt = 0.3f * ValueNoise3(Vector3(1, 2, 3), seed);
        b.Shade([&](const Vector3& p, const Vector3&) {
            // One layer is about 2 pi / 42 = 0.15 units thick, and the noise term bends the lines
            // so they are not perfectly flat.
            return 0.9f + 0.1f * std::sin((p.y + tilt * p.x) * 42.0f + 2.0f * ValueNoise3(p * 5.0f, seed + 9));
        });
    }
}

void ConeRock(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        // Lathe points are (radius, height). The exponent below 1 makes the flank bulge: half way
        // up the radius is about 0.31 where a straight cone would have 0.27. The added 0.02 keeps
        // the tip from shrinking to a point. Heights run from 0 to 1 here, which is fine because
        // FitTo recentres the mesh.
        profile.emplace_back(0.5f * std::pow(1.0f - t, 0.8f) + 0.02f, t);
    }
    b.AddLathe(profile, 24, C(h.color));
    b.Displace([seed](const Vector3& p) { return 0.05f * ValueNoise3(p * 7.0f, seed); });
    b.Shade([&](const Vector3& p, const Vector3& n) {
        return 0.75f + 0.15f * ValueNoise3(p * 12.0f, seed + 1) + 0.1f * n.y;
    });
}

void Branch(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    Rng rng(seed);
    auto main = Wander(Vector3(-0.5f, 0, 0), Vector3(1, 0.15f, 0), 1.0f, 10, rng, 0.25f);
    auto radii = Taper(static_cast<int>(main.size()), 0.07f, 0.025f);
    b.AddTube(main, radii, 10, C(h.color));
    for (int i = 0; i < 3; ++i) {
        // Twigs leave at points 2, 5 and 8 of the 11 on the main stem. Using fewer steps above
        // would push the last index out of range.
        const size_t at = static_cast<size_t>(2 + i * 3);
        auto side = Wander(main[at], Vector3(rng.Range(-0.3f, 0.6f), 0.8f, rng.Range(-0.5f, 0.5f)), 0.35f, 5, rng, 0.3f);
        // A twig starts at 0.6 of the stem's radius where it leaves, so its open end is hidden
        // inside the stem. At point 2 that is 0.061 * 0.6 = 0.037.
        b.AddTube(side, Taper(static_cast<int>(side.size()), radii[at] * 0.6f, 0.008f), 8, C(h.accentColor));
    }
    BarkAndMoss(b, h, false, seed);
}

// A limb of driftwood: a gently wandering tapered tube that forks into thinner limbs.
void Limb(MeshBuilder& b, Rng& rng, const Vector3& from, const Vector3& dir, float length, float radius, int depth,
          Color32 color, std::vector<std::pair<std::vector<Vector3>, std::vector<float>>>& limbs) {
    auto path = Wander(from, dir, length, 6, rng, 0.16f);
    // A limb that forks keeps 0.62 of its radius to carry the next ones; a last limb thins to a
    // quarter as a tip.
    auto radii = Taper(static_cast<int>(path.size()), radius, radius * (depth > 0 ? 0.62f : 0.25f));
    b.AddTube(path, radii, depth > 1 ? 12 : 8, color);
    limbs.emplace_back(path, radii);
    if (depth == 0) return;
    // One fork part way along, one at the end, splaying apart and reaching up.
    for (int k = 0; k < 2; ++k) {
        // With 7 points per path the forks leave at index 3 and index 6. Their opposite signs in
        // `side` send them to opposite sides in x.
        const size_t at = k == 0 ? path.size() / 2 : path.size() - 1;
        const float side = (k == 0 ? 1.0f : -1.0f) * rng.Range(0.5f, 0.9f);
        const Vector3 fork = (dir + Vector3(side, rng.Range(0.1f, 0.5f), rng.Range(-0.5f, 0.5f))).normalized();
        // The child starts thinner than its parent at the joint. From a radius of 0.13, the end
        // fork starts at 0.13 * 0.62 * 0.72 = 0.058.
        Limb(b, rng, path[at], fork, length * rng.Range(0.55f, 0.75f), radii[at] * 0.72f, depth - 1, color, limbs);
    }
}

void Root(MeshBuilder& b, const ModelHint& h, uint32_t seed, bool mossy) {
    // A weathered piece of root wood: a leaning stump that forks into tapering limbs, with roots that
    // spread from its foot and bury their tips in the sand.
    Rng rng(seed);
    std::vector<std::pair<std::vector<Vector3>, std::vector<float>>> limbs;
    const Vector3 foot(0.0f, -0.42f, 0.0f);
    Limb(b, rng, foot, Vector3(0.35f, 1.0f, 0.1f), 0.55f, 0.13f, 2, C(h.color), limbs);
    Limb(b, rng, foot + Vector3(0.02f, 0.05f, 0), Vector3(-0.8f, 0.7f, -0.2f), 0.4f, 0.08f, 1, C(h.color), limbs);
    for (int i = 0; i < 5; ++i) {
        // Five roots 72 degrees (1.26 rad) apart, each jittered by at most 0.4 rad, so two
        // neighbours never start in the same direction or swap places.
        const float a = static_cast<float>(i) / 5.0f * Pi * 2.0f + rng.Range(-0.4f, 0.4f);
        const Vector3 out(std::cos(a), 0, std::sin(a));
        std::vector<Vector3> path;
        const float reach = rng.Range(0.3f, 0.5f);
        for (int k = 0; k <= 6; ++k) {
            const float t = static_cast<float>(k) / 6.0f;
            const Vector3 side = Vector3(-out.z, 0, out.x) * (0.05f * std::sin(t * 5.0f + a));
            // The sine lifts the root in the middle and the square term pulls it down at the end.
            // Half way it is 0.06 - 0.02 = 0.04 above the foot, and at the tip 0.08 below it, at y
            // = -0.5. `side` makes it snake within the ground plane.
            path.push_back(foot + out * (0.04f + reach * t) + side + Vector3(0, 0.06f * std::sin(t * Pi) - 0.08f * t * t, 0));
        }
        auto radii = Taper(static_cast<int>(path.size()), 0.06f, 0.01f);
        b.AddTube(path, radii, 8, C(h.color));
        limbs.emplace_back(path, radii);
    }
    // Moss goes on every second entry of `limbs`, starting with the main stump, and only over the
    // first four points, so the thin ends stay bare. It is added before the bark pass and so gets
    // the same grooves.
    if (mossy)
        for (size_t i = 0; i < limbs.size(); i += 2) {
            const auto& [path, radii] = limbs[i];
            const size_t n = std::min<size_t>(path.size(), 4);
            AddMossCaps(b, std::vector<Vector3>(path.begin(), path.begin() + static_cast<long>(n)),
                        std::vector<float>(radii.begin(), radii.begin() + static_cast<long>(n)), C(h.accentColor));
        }
    // Bark: long grooves along the grain, darker in the grooves and towards the foot.
    b.Displace([seed](const Vector3& p) {
        // Grooves run up and down around the y axis. The factor on the angle must stay a whole
        // number: atan2 jumps by a full turn at one side, and a fractional count would leave a
        // visible seam there.
        const float groove = std::sin(std::atan2(p.z, p.x) * 14.0f + ValueNoise3(p * 12.0f, seed) * 4.0f);
        return 0.006f * groove + 0.004f * ValueNoise3(p * 40.0f, seed + 1);
    });
    b.Shade([seed](const Vector3& p, const Vector3& n) {
        // The same groove formula as in the displacement above, with the same seed, so the dark
        // lines fall into the carved grooves. Change both together.
        const float groove = 0.5f + 0.5f * std::sin(std::atan2(p.z, p.x) * 14.0f + ValueNoise3(p * 12.0f, seed) * 4.0f);
        // The last factor darkens the foot: 0.8 at y = -0.5, rising to full brightness at y = 0
        // and above.
        return (0.62f + 0.3f * groove + 0.08f * ValueNoise3(p * 60.0f, seed + 5)) * (0.85f + 0.15f * n.y) *
               (0.8f + 0.2f * engine::Mathf::Clamp01((p.y + 0.5f) * 2.0f));
    });
}

void Trunk(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    Rng rng(seed);
    // The small bend keeps the log nearly straight. It has 9 points, so path[3], where the stub is
    // attached, exists.
    auto path = Wander(Vector3(-0.5f, 0, 0), Vector3(1, 0, 0), 1.0f, 8, rng, 0.05f);
    auto radii = Taper(static_cast<int>(path.size()), 0.16f, 0.13f);
    b.AddTube(path, radii, 16, C(h.color));
    AddMossCaps(b, path, radii, C(h.accentColor));
    // A stub of a broken branch.
    b.AddTube({path[3], path[3] + Vector3(0.05f, 0.2f, 0.04f)}, {0.06f, 0.035f}, 8, C(h.color));
    BarkAndMoss(b, h, true, seed);
}

void ShipWreck(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    // Hull: a lathe laid along x, half sunk so the keel sits in the sand.
    std::vector<Vector2> hull;
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        hull.emplace_back(0.22f * std::sin(t * Pi) + 0.02f, t - 0.5f);
    }
    // Turning by 90 degrees about z lays the lathe's axis along x. The z scale of 0.8 is not
    // affected by that turn and makes the hull narrower than it is tall.
    b.AddLathe(hull, 20, C(h.color), Trs(Vector3(0, 0, 0), Vector3(0, 0, 90), Vector3(1, 1, 0.8f)));
    b.AddBox(Vector3(0, 0.18f, 0), Vector3(0.85f, 0.03f, 0.3f), C(h.accentColor));            // deck
    // The cabin's underside, 0.28 - 0.085 = 0.195, meets the top of the deck, 0.18 + 0.015, so
    // moving one means moving the other.
    b.AddBox(Vector3(-0.22f, 0.28f, 0), Vector3(0.22f, 0.17f, 0.2f), C(h.accentColor));        // cabin
    b.AddTube({Vector3(0.1f, 0.18f, 0), Vector3(0.16f, 0.6f, 0.02f)}, {0.02f, 0.014f}, 8, C(h.color));  // broken mast
    b.AddTube({Vector3(0.13f, 0.45f, -0.12f), Vector3(0.15f, 0.43f, 0.14f)}, {0.01f, 0.01f}, 6, C(h.color));
    b.Displace([seed](const Vector3& p) { return 0.006f * ValueNoise3(p * 40.0f, seed); });
    b.Shade([seed](const Vector3& p, const Vector3&) { return 0.7f + 0.3f * (0.5f + 0.5f * ValueNoise3(p * 25.0f, seed + 9)); });
}

void Helmet(MeshBuilder& b, const ModelHint& h) {
    b.Add(*engine::MeshGen::Sphere(0.38f, 28, 14), Trs(Vector3(0, 0.08f, 0)), C(h.color));
    b.AddLathe({{0.42f, -0.5f}, {0.44f, -0.42f}, {0.36f, -0.3f}, {0.3f, -0.2f}}, 24, Mix(h.color, engine::Color::black(), 0.2f));
    // Front and side portholes: a brass ring with a pale glass.
    for (float yaw : {0.0f, 90.0f, -90.0f}) {
        // The 90 degrees about x point the lathe's axis outwards and the yaw then turns it to the
        // front or a side. Profile heights are thus distances from the helmet's centre.
        const Matrix4x4 m = Trs(Vector3(0, 0.08f, 0), Vector3(90, yaw, 0));
        b.AddLathe({{0.15f, 0.36f}, {0.15f, 0.42f}, {0.11f, 0.43f}}, 20, C(h.color), m);
        // The glass lies at 0.40, just outside the sphere's 0.38 so the metal does not cover it,
        // and behind the ring's edge at 0.43, so it looks set in.
        b.AddLathe({{0.11f, 0.40f}, {0.0f, 0.405f}}, 20, C(h.accentColor), m);
    }
    b.Shade([](const Vector3& p, const Vector3&) { return 0.8f + 0.2f * (0.5f + 0.5f * ValueNoise3(p * 14.0f, 5)); });
}

void Column(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    std::vector<Vector2> profile{{0.48f, -0.5f}, {0.48f, -0.44f}, {0.38f, -0.42f}, {0.34f, -0.38f}};
    // The shaft as nine rings, narrowing from 0.33 to 0.30 between y = -0.38 and 0.42. The points
    // added before and after it form the foot and the capital.
    for (int i = 0; i <= 8; ++i) profile.emplace_back(0.33f - 0.03f * static_cast<float>(i) / 8.0f, -0.38f + 0.8f * static_cast<float>(i) / 8.0f);
    profile.insert(profile.end(), {{0.36f, 0.44f}, {0.44f, 0.46f}, {0.44f, 0.5f}});
    b.AddLathe(profile, 20, C(h.color));
    // Flutes read as darker vertical bands; the top edge is worn.
    b.Shade([&](const Vector3& p, const Vector3&) {
        const float a = std::atan2(p.z, p.x);
        // Twelve whole cycles around the axis, so the bands close without a seam. The foot and the
        // capital, beyond 0.38, get no flutes.
        return (std::abs(p.y) < 0.38f ? 0.86f + 0.14f * std::cos(a * 12.0f) : 1.0f) * (0.88f + 0.12f * ValueNoise3(p * 10.0f, seed));
    });
    // Only the part above y = 0.4 is moved, which wears the capital and leaves the foot flat to
    // stand on.
    b.Displace([seed](const Vector3& p) { return p.y > 0.4f ? 0.04f * ValueNoise3(p * 9.0f, seed) : 0.0f; });
}

void Chest(MeshBuilder& b, const ModelHint& h) {
    b.AddBox(Vector3(0, -0.18f, 0), Vector3(1.0f, 0.64f, 0.62f), C(h.color));
    // The lid is a full cylinder whose lower half hides in the box. The scale flattens it and also
    // lowers its axis, from 0.14 to 0.105, so the lid's top ends near 0.34.
    b.AddTube({Vector3(-0.5f, 0.14f, 0), Vector3(0.5f, 0.14f, 0)}, {0.31f, 0.31f}, 16, C(h.color), Trs(Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(1, 0.75f, 1)));
    for (float x : {-0.38f, 0.0f, 0.38f}) {
        // The bands are 0.66 deep against 0.62 for the box, so they stand out by 0.02 at front and
        // back instead of sharing a surface with it.
        b.AddBox(Vector3(x, -0.1f, 0), Vector3(0.07f, 0.82f, 0.66f), C(h.accentColor));
    }
    // The front is -z. The lock reaches z = -0.35, 0.02 beyond the bands, so the middle band does
    // not swallow it.
    b.AddBox(Vector3(0, -0.02f, -0.33f), Vector3(0.12f, 0.14f, 0.04f), C(h.accentColor));  // lock
    b.Shade([](const Vector3& p, const Vector3&) { return 0.82f + 0.18f * std::abs(std::sin(p.y * 40.0f)); });
}

void Amphora(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    b.AddLathe({{0.04f, -0.5f}, {0.14f, -0.46f}, {0.3f, -0.3f}, {0.4f, -0.05f}, {0.38f, 0.12f}, {0.26f, 0.26f},
                {0.13f, 0.32f}, {0.11f, 0.42f}, {0.15f, 0.47f}, {0.12f, 0.5f}},
               24, C(h.color));
    for (float side : {-1.0f, 1.0f}) {
        // Both ends of a handle lie in the wall of the jar: x = 0.12 at the neck, which is about
        // 0.11 wide there, and x = 0.27 at the shoulder, which is about 0.35. That hides the ends
        // of the tube.
        b.AddTube({Vector3(side * 0.12f, 0.4f, 0), Vector3(side * 0.3f, 0.38f, 0), Vector3(side * 0.33f, 0.25f, 0), Vector3(side * 0.27f, 0.16f, 0)},
                  {0.035f, 0.035f, 0.035f, 0.035f}, 8, C(h.color));
    }
    b.Shade([&](const Vector3& p, const Vector3&) {
        const bool band = std::abs(p.y - 0.0f) < 0.04f || std::abs(p.y + 0.16f) < 0.02f;
        return (band ? 0.62f : 1.0f) * (0.85f + 0.15f * ValueNoise3(p * 12.0f, seed));
    });
}

void BrainCoral(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    auto dome = engine::MeshGen::Sphere(0.5f, 40, 20);
    b.Add(*dome, Trs(Vector3(0, -0.1f, 0), {}, Vector3(1, 0.75f, 1)), C(h.color));
    // Meandering ridges: a sine maze carved along the surface, darker in the valleys.
    auto ridge = [seed](const Vector3& p) {
        const float w = ValueNoise3(p * 6.0f, seed) * 3.0f;
        return std::sin(p.x * 38.0f + w) * std::sin(p.z * 38.0f - w);
    };
    b.Displace([&](const Vector3& p) { return 0.03f * ridge(p); });
    b.Shade([&](const Vector3& p, const Vector3&) { return 0.7f + 0.3f * (0.5f + 0.5f * ridge(p)); });
}

void StaghornCoral(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    Rng rng(seed);
    // A std::function, because the lambda has to call itself. It shares `rng` by reference, so
    // each branch draws new numbers and none repeats another.
    std::function<void(Vector3, Vector3, float, float, int)> grow = [&](Vector3 from, Vector3 dir, float length, float radius, int depth) {
        auto path = Wander(from, dir, length, 4, rng, 0.15f);
        // The last generation takes the accent colour, giving pale or bright tips. Each tube ends
        // at 0.7 of its radius, which is exactly where its children start, so joints show no step:
        // 0.07, 0.049, 0.034.
        b.AddTube(path, Taper(static_cast<int>(path.size()), radius, radius * 0.7f), 8, depth == 0 ? C(h.accentColor) : C(h.color));
        if (depth == 0) return;
        for (int i = 0; i < 2; ++i) {
            Vector3 d = (dir + Vector3(rng.Range(-0.7f, 0.7f), 0.3f, rng.Range(-0.7f, 0.7f))).normalized();
            grow(path.back(), d, length * 0.7f, radius * 0.7f, depth - 1);
        }
    };
    for (int i = 0; i < 3; ++i) {
        // 2.1 rad is close to a third of a turn, so the three stems lean away from each other.
        // With depth 2 each becomes 7 tubes, 21 in all.
        const float a = static_cast<float>(i) * 2.1f;
        grow(Vector3(0, -0.5f, 0), Vector3(0.35f * std::cos(a), 1, 0.35f * std::sin(a)), 0.38f, 0.07f, 2);
    }
}

void SeaFan(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    Rng rng(seed);
    b.AddTube({Vector3(0, -0.5f, 0), Vector3(0, -0.25f, 0)}, {0.05f, 0.04f}, 8, C(h.color));
    // Fine branches spread in one plane, joined by a lattice.
    for (int i = 0; i < 9; ++i) {
        // Nine ribs from -0.95 to +0.95 rad around straight up, about 54 degrees to each side.
        const float a = (static_cast<float>(i) / 8.0f - 0.5f) * 1.9f;
        auto path = Wander(Vector3(0, -0.25f, 0), Vector3(std::sin(a), std::cos(a), 0), 0.7f, 6, rng, 0.08f);
        // Wander also strays in z; keeping a tenth of that leaves the fan nearly flat but not
        // perfectly so.
        for (auto& p : path) p.z *= 0.1f;
        b.AddTube(path, Taper(static_cast<int>(path.size()), 0.022f, 0.008f), 6, C(h.color));
    }
    for (int r = 1; r <= 5; ++r) {
        const float radius = 0.12f * static_cast<float>(r);
        std::vector<Vector3> arc;
        for (int k = 0; k <= 12; ++k) {
            // The arcs use the ribs' centre and the same angle range, so they end at the outer
            // ribs. The largest radius, 0.6, stays below the rib length of 0.7, which leaves the
            // tips free.
            const float a = (static_cast<float>(k) / 12.0f - 0.5f) * 1.9f;
            arc.emplace_back(radius * std::sin(a), -0.25f + radius * std::cos(a), 0);
        }
        b.AddTube(arc, std::vector<float>(arc.size(), 0.007f), 5, C(h.accentColor));
    }
}

// ---- plants: leaf blades with sway weights ----

void AddBlade(MeshBuilder& b, const Vector3& at, float yaw, float tilt, float length, float width, float curl, Color32 color) {
    // The blade is placed with its base at `at`. Tilt leans it over and yaw then turns it, the
    // order LeafDirection relies on.
    auto blade = engine::MeshGen::LeafBlade(length, width, curl, 8);
    b.Add(*blade, Trs(at, Vector3(tilt, yaw, 0)), color);
}

// A long strap of a leaf (a ribbon): even width to near its tip, which rounds off; arching over by
// `curl` and turning `twist` radians along its length; both faces, the sway weight along it in uv2.x.
engine::MeshPtr Strap(float length, float width, float curl, float twist, int segments) {
    engine::MeshAssembler a;
    a.useColors = true;
    a.useUv2 = true;
    // The centre line: t runs from 0 at the root to 1 at the tip. The z part grows with the square
    // of t, so the root rises straight and the bend gathers towards the tip, while y is shortened
    // to make up for it. For length 1 and curl 0.35 the tip is at y = 0.895, z = 0.35.
    auto centre = [&](float t) { return Vector3(0, length * t * (1 - 0.3f * curl * t), length * curl * t * t); };
    // Each face gets its own vertices, because their normals point opposite ways and cannot be
    // shared.
    for (int side = 0; side < 2; ++side) {
        const uint32_t base = static_cast<uint32_t>(a.pos.size());
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / segments;
            const Vector3 c = centre(t);
            // The direction of the strap, measured over a small span around t. The clamps make it
            // one-sided at the two ends.
            const Vector3 along = (centre(std::min(t + 0.01f, 1.0f)) - centre(std::max(t - 0.01f, 0.0f))).normalized();
            const float turn = twist * t;
            const Vector3 across = Vector3(std::cos(turn), 0, std::sin(turn));
            const Vector3 front = Vector3::Cross(along, across).normalized();
            const Vector3 face = side ? front * -1.0f : front;
            // Full width up to t = 0.85, then a rounded end. At t = 0.93 about 0.68 of the width
            // is left.
            const float tip = t < 0.85f ? 1.0f : std::sqrt(std::max(0.0f, 1.0f - (t - 0.85f) / 0.15f));
            // The root starts at three quarters of the width and is full at t = 1/6. The floor of
            // 0.05 keeps the last row from collapsing to a single point, which would give
            // triangles without area.
            const float w = width * 0.5f * (0.75f + 0.25f * std::min(t * 6.0f, 1.0f)) * std::max(tip, 0.05f);
            // Darker at the root, full brightness from about t = 0.71. The min() caps the sum at
            // 255, so the cast cannot overflow.
            const uint8_t g = static_cast<uint8_t>(150 + 105 * std::min(t * 1.4f, 1.0f));
            const Color32 col(g, g, g, 255);
            a.Add(c - across * w, face, {0, t}, col, t);
            // The middle vertex is raised by a tenth of the half width, which gives the ribbon a
            // slight fold instead of a flat section.
            a.Add(c + face * (w * 0.1f), face, {0.5f, t}, col, t);
            a.Add(c + across * w, face, {1, t}, col, t);
        }
        for (int i = 0; i < segments; ++i) {
            // Every row holds three vertices (edge, middle, edge), so the next row starts 3
            // further on. The two quads per row depend on that order in the loop above.
            const uint32_t q = base + static_cast<uint32_t>(i * 3), n = q + 3;
            a.QuadIdx(q, n, n + 1, q + 1);
            a.QuadIdx(q + 1, n + 1, n + 2, q + 2);
        }
    }
    return a.Finish("Strap");
}

// The way up of a leaf turned by (tilt about x, then yaw), as AddBlade places it.
Vector3 LeafDirection(float yaw, float tilt) { return Quaternion::Euler(tilt, yaw, 0) * Vector3::up(); }

// A sword plant: a rosette of broad lance-shaped leaves on short stalks, the old outer leaves arching
// out low, the young inner ones standing up and paler.
void Rosette(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    Rng rng(seed);
    const int leaves = 26;
    for (int i = 0; i < leaves; ++i) {
        const float youth = static_cast<float>(i) / (leaves - 1);  // 0 outermost, 1 the heart
        // 137.5 degrees is the golden angle: successive leaves never line up, so the rosette fills
        // evenly for any leaf count.
        const float yaw = static_cast<float>(i) * 137.5f + rng.Range(-12.0f, 12.0f);
        // Outer leaves lean 42 to 54 degrees, the innermost 0 to 12.
        const float tilt = engine::Mathf::Lerp(48.0f, 6.0f, youth) + rng.Range(-6.0f, 6.0f);
        const float length = engine::Mathf::Lerp(0.7f, 1.0f, rng.Next()) * engine::Mathf::Lerp(0.8f, 1.0f, youth);
        const Vector3 dir = LeafDirection(yaw, tilt);
        const float stalk = 0.18f * length;
        const Color32 green = Mix(h.color, h.accentColor, 0.15f + 0.75f * youth * rng.Range(0.7f, 1.0f));
        b.AddTube({Vector3(), dir * (stalk * 0.5f), dir * stalk}, {0.016f, 0.012f, 0.009f}, 5, engine::ShadeColor(green, 0.8f));
        // Stalk and blade share the length as 0.18 and 0.82. The extra 4 degrees of tilt give a
        // small bend where they meet.
        AddBlade(b, dir * stalk, yaw, tilt + 4.0f, length * 0.82f, rng.Range(0.2f, 0.26f), rng.Range(0.2f, 0.45f), green);
    }
}

// A stem plant: a bunch of upright stems, each with pairs of leaves crossing at every node, long
// near the bottom and small near the crown, the crown coloured towards the light.
void StemPlant(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    Rng rng(seed);
    // Width relative to height, as the plant is built one unit tall. FitTo would otherwise squeeze
    // a narrow plant sideways and distort its leaves. A hint 0.1 wide and 0.25 tall gives 0.4, and
    // leaf sizes follow it.
    const float across = std::clamp(h.size.x / std::max(h.size.y, 1e-3f), 0.2f, 1.0f);
    const int stems = 8;
    for (int s = 0; s < stems; ++s) {
        // 2.4 rad is about the golden angle, and the square root spreads the stems evenly over the
        // disc; a plain random radius would crowd them in the middle.
        const float a = static_cast<float>(s) * 2.4f, r = across * 0.32f * std::sqrt(rng.Next());
        const Vector3 base(std::cos(a) * r, 0, std::sin(a) * r);
        const float height = rng.Range(0.65f, 1.0f);
        const Vector3 lean(base.x * 0.5f + rng.Range(-0.05f, 0.05f), 0, base.z * 0.5f + rng.Range(-0.05f, 0.05f));
        // The lean grows with the square of t, so stems leave the ground upright. Since `lean`
        // contains half of the base offset, outer stems also fan outwards.
        auto at = [&](float t) { return base + Vector3(0, height * t, 0) + lean * (t * t); };
        b.AddTube({at(0), at(0.35f), at(0.7f), at(1.0f)}, {0.012f, 0.011f, 0.009f, 0.006f}, 5, C(h.color));
        const int nodes = 11;
        const float turn = rng.Range(0.0f, 90.0f);
        for (int k = 1; k <= nodes; ++k) {
            const float t = static_cast<float>(k) / (nodes + 1);
            const float grow = engine::Mathf::Lerp(1.0f, 0.5f, t);
            const Color32 leaf = Mix(h.color, h.accentColor, std::min(1.0f, t * 1.2f));
            for (float side : {0.0f, 180.0f}) {
                // The two sides differ by 180 degrees and every node turns by a further 90, so
                // each pair crosses the one below it. Stem plants cost 8 * (11 * 2 + 4) = 208
                // blades, which is worth knowing before raising a count.
                AddBlade(b, at(t), turn + side + static_cast<float>(k) * 90.0f, rng.Range(50.0f, 66.0f),
                         across * 0.62f * grow, across * 0.24f * grow, 0.25f, leaf);
            }
        }
        // The crown: a small tuft of young leaves standing up.
        for (int k = 0; k < 4; ++k) {
            AddBlade(b, at(0.97f), turn + static_cast<float>(k) * 90.0f, 22.0f, across * 0.3f, across * 0.13f, 0.15f,
                     C(h.accentColor));
        }
    }
}

// Tape grass: tall ribbons from a row of crowns, leaning, turning and arching over at the top, so
// they sway in long slow waves.
void Grass(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    Rng rng(seed);
    // As in StemPlant, the proportions of the hint are built in from the start, here separately
    // for width and depth, so that FitTo stretches the ribbons less.
    const float wide = std::clamp(h.size.x / std::max(h.size.y, 1e-3f), 0.15f, 1.0f);
    const float deep = std::clamp(h.size.z / std::max(h.size.y, 1e-3f), 0.1f, 1.0f);
    const int crowns = 7, perCrown = 9;
    for (int c = 0; c < crowns; ++c) {
        // The seven crowns stand in a row along x over 0.8 of the width, which leaves room at the
        // sides for leaning leaves.
        const Vector3 crown(wide * (static_cast<float>(c) / (crowns - 1) - 0.5f) * 0.8f + rng.Range(-0.02f, 0.02f), 0,
                            rng.Range(-0.3f, 0.3f) * deep);
        for (int i = 0; i < perCrown; ++i) {
            const float yaw = rng.Range(0.0f, 360.0f);
            const float length = rng.Range(0.55f, 1.0f);
            // 63 straps of 14 segments, each with 2 * 15 * 3 = 90 vertices, make 5670 vertices per
            // plant.
            auto strap = Strap(length, rng.Range(0.035f, 0.05f), rng.Range(0.05f, 0.35f), rng.Range(-1.2f, 1.2f), 14);
            b.Add(*strap, Trs(crown, Vector3(rng.Range(2.0f, 14.0f), yaw, 0)), Mix(h.color, h.accentColor, rng.Next()));
        }
    }
}

void Caulerpa(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    Rng rng(seed);
    auto runner = Wander(Vector3(-0.5f, 0.02f, 0), Vector3(1, 0, 0.1f), 1.0f, 8, rng, 0.2f);
    b.AddTube(runner, std::vector<float>(runner.size(), 0.015f), 6, C(h.color));
    // Starts at 1, so the growing end at the runner's first point has no frond; the other eight
    // points get one each.
    for (size_t i = 1; i < runner.size(); ++i) {
        const float height = rng.Range(0.5f, 0.9f);
        const Vector3 base = runner[i];
        b.AddTube({base, base + Vector3(0, height, 0)}, {0.012f, 0.008f}, 5, C(h.color));
        for (int k = 1; k < 7; ++k) {
            const float t = static_cast<float>(k) / 7.0f;
            for (float side : {90.0f, -90.0f}) {
                // Leaflets point to both sides along x and shorten upwards, from about 0.127 at
                // the lowest pair to 0.041 at the top. Subtracting from 1.2 rather than 1 keeps
                // the top ones from vanishing.
                AddBlade(b, base + Vector3(0, height * t, 0), side, 70.0f, 0.12f * (1.2f - t), 0.04f, 0.1f, Mix(h.color, h.accentColor, t));
            }
        }
    }
}

// ---- devices ----

void HeaterTube(MeshBuilder& b, const ModelHint& h) {
    b.AddLathe({{0.0f, -0.5f}, {0.42f, -0.49f}, {0.45f, -0.45f}, {0.45f, 0.3f}}, 20, Mix(h.color, engine::Color::white(), 0.25f));
    b.AddLathe({{0.48f, 0.3f}, {0.5f, 0.34f}, {0.5f, 0.5f}, {0.0f, 0.5f}}, 20, C(h.color));  // cap
    // The heating coil behind the glass.
    std::vector<Vector3> coil;
    for (int i = 0; i <= 60; ++i) {
        const float t = static_cast<float>(i) / 60.0f;
        // 24 pi makes 12 turns, so 60 steps leave five points per turn. More turns need more
        // steps, or the coil loses its shape. Its outer edge, 0.3 + 0.06, stays inside the tube's
        // 0.45.
        coil.emplace_back(0.3f * std::cos(t * Pi * 24.0f), -0.4f + 0.62f * t, 0.3f * std::sin(t * Pi * 24.0f));
    }
    b.AddTube(coil, std::vector<float>(coil.size(), 0.06f), 5, Mix(h.accentColor, engine::Color::black(), 0.35f));
}

void ThermometerStrip(MeshBuilder& b, const ModelHint& h) {
    b.AddBox(Vector3(0, 0, 0), Vector3(1, 1, 1), C(h.color));
    // The bulb reaches z = -0.6, 0.1 in front of the strip's face at -0.5, so it shows as a raised
    // block.
    b.AddBox(Vector3(0, -0.45f, -0.3f), Vector3(0.5f, 0.08f, 0.6f), C(h.accentColor));  // the bulb
}

void FilterSponge(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    b.AddLathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.42f}}, 20, C(h.color));  // weighted base
    std::vector<Vector2> sponge;
    for (int i = 0; i <= 8; ++i) sponge.emplace_back(0.42f, -0.42f + 0.62f * static_cast<float>(i) / 8.0f);
    sponge.emplace_back(0.2f, 0.22f);
    b.AddLathe(sponge, 24, C(h.accentColor));
    // The limits leave out the weighted base and the closing ring at the top, so only the side of
    // the sponge gets rough.
    b.Displace([seed](const Vector3& p) { return p.y > -0.41f && p.y < 0.21f ? 0.02f * ValueNoise3(p * 60.0f, seed) : 0.0f; });
    b.Shade([seed](const Vector3& p, const Vector3&) { return 0.75f + 0.25f * (0.5f + 0.5f * ValueNoise3(p * 90.0f, seed + 2)); });
    // Added after the displacement and shading, so the tube stays smooth and evenly coloured.
    b.AddTube({Vector3(0, 0.2f, 0), Vector3(0, 0.5f, 0)}, {0.09f, 0.09f}, 12, C(h.color));  // lift tube
}

void FilterHangOn(MeshBuilder& b, const ModelHint& h) {
    // The tank side is -z: lip, spillway and intake below all reach that way from this box.
    b.AddBox(Vector3(0, 0.05f, 0.15f), Vector3(1.0f, 0.9f, 0.55f), C(h.color));                // the box outside the glass
    b.AddBox(Vector3(0, 0.42f, -0.2f), Vector3(0.9f, 0.08f, 0.5f), C(h.color));                // lip over the rim
    b.AddBox(Vector3(0, 0.3f, -0.4f), Vector3(0.7f, 0.18f, 0.12f), C(h.accentColor));          // spillway
    b.AddTube({Vector3(-0.3f, 0.4f, -0.35f), Vector3(-0.3f, -0.5f, -0.35f)}, {0.07f, 0.07f}, 10, C(h.color));  // intake
    b.AddBox(Vector3(-0.3f, -0.42f, -0.35f), Vector3(0.2f, 0.16f, 0.2f), C(h.accentColor));   // strainer
}

void FilterCanister(MeshBuilder& b, const ModelHint& h) {
    b.AddBox(Vector3(0, 0, 0), Vector3(0.9f, 1.0f, 0.7f), C(h.color));
    // Intake slots and the outlet nozzle at the top.
    for (int i = 0; i < 6; ++i) b.AddBox(Vector3(0, -0.35f + 0.1f * static_cast<float>(i), -0.36f), Vector3(0.7f, 0.04f, 0.02f), C(h.accentColor));
    b.AddTube({Vector3(0, 0.5f, 0), Vector3(0, 0.6f, 0), Vector3(0, 0.62f, -0.2f)}, {0.08f, 0.08f, 0.06f}, 10, C(h.accentColor));
}

void Bag(MeshBuilder& b, const ModelHint& h) {
    b.AddBox(Vector3(0, -0.1f, 0), Vector3(1, 0.8f, 1), C(h.color));
    b.AddBox(Vector3(0, 0.4f, 0), Vector3(0.9f, 0.2f, 0.7f), C(h.accentColor));
}

// ---- hand tools ----

// A cleaning sponge: a soft yellow block with pores and a green scouring pad on top.
void Sponge(MeshBuilder& b, const ModelHint& h, uint32_t seed) {
    b.AddBox(Vector3(0, -0.12f, 0), Vector3(1.0f, 0.76f, 1.0f), C(h.color));
    // Runs before the pad is added, so the pad keeps its flat faces. The limit also holds the
    // block's top edge at 0.26 still, where the pad rests on it.
    b.Displace([seed](const Vector3& p) { return p.y < 0.25f ? 0.025f * ValueNoise3(p * 40.0f, seed) : 0.0f; });
    b.Shade([seed](const Vector3& p, const Vector3&) { return 0.7f + 0.3f * (0.5f + 0.5f * ValueNoise3(p * 70.0f, seed + 5)); });
    b.AddBox(Vector3(0, 0.38f, 0), Vector3(1.0f, 0.24f, 1.0f), C(h.accentColor));
}

// A glass scraper: a long handle with a wide steel blade across its end.
void Scraper(MeshBuilder& b, const ModelHint& h) {
    b.AddTube({Vector3(0, -0.5f, 0), Vector3(0, 0.2f, 0)}, {0.09f, 0.11f}, 12, C(h.color));
    b.AddBox(Vector3(0, 0.26f, 0), Vector3(0.5f, 0.12f, 0.16f), C(h.color));
    // The blade starts at y = 0.3, inside the head that ends at 0.32, so no gap shows between
    // them.
    b.AddBox(Vector3(0, 0.4f, 0), Vector3(1.0f, 0.2f, 0.04f), C(h.accentColor));
}

// A brown glass bottle with a cap: the blackwater extract.
void Bottle(MeshBuilder& b, const ModelHint& h) {
    b.AddLathe({{0.0f, -0.5f}, {0.44f, -0.5f}, {0.48f, -0.44f}, {0.48f, 0.1f}, {0.4f, 0.22f}, {0.2f, 0.3f}, {0.18f, 0.36f}},
               22, C(h.color));
    b.AddLathe({{0.22f, 0.34f}, {0.22f, 0.5f}, {0.0f, 0.5f}}, 16, C(h.accentColor));
    // A radius of 0.485 against 0.48 for the glass puts the label just outside it; at equal radii
    // the two surfaces would flicker.
    b.AddLathe({{0.485f, -0.3f}, {0.485f, 0.0f}}, 22, Mix(h.accentColor, engine::Color::white(), 0.6f));  // the label
}

// A compact camera: the body, the lens, the shutter button and the flash.
void PhotoCamera(MeshBuilder& b, const ModelHint& h) {
    b.AddBox(Vector3(0, 0, 0.1f), Vector3(1.0f, 0.7f, 0.6f), C(h.color));
    // -90 degrees about x turns the lathe's axis towards -z, so profile heights grow forwards from
    // the body's front face at z = -0.2.
    const engine::Matrix4x4 facing = engine::Matrix4x4::TRS(Vector3(0, -0.02f, -0.2f), engine::Quaternion::Euler(-90, 0, 0), Vector3::one());
    b.AddLathe({{0.0f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.3f}, {0.22f, 0.32f}, {0.0f, 0.32f}}, 24, C(h.accentColor), facing);
    // Ends at 0.34, in front of the lens barrel's 0.32, so the barrel's own front does not hide
    // it.
    b.AddLathe({{0.0f, 0.3f}, {0.16f, 0.3f}, {0.16f, 0.34f}, {0.0f, 0.34f}}, 20, engine::Color32(30, 40, 60), facing);  // glass
    b.AddBox(Vector3(0.3f, 0.39f, 0.1f), Vector3(0.16f, 0.08f, 0.16f), C(h.accentColor));
    b.AddBox(Vector3(-0.3f, 0.26f, -0.2f), Vector3(0.22f, 0.12f, 0.02f), engine::Color32(235, 235, 225));
}

using Maker = std::function<void(MeshBuilder&, const ModelHint&, uint32_t)>;

// The single list of shape names: IsKnownShape and Make both read it. The bool tells Make whether
// to add sway weights. The table is built on first use and kept. The names matter beyond the
// lookup, as Make also tests the prefixes "plant_", "shell" and "rock".
const std::map<std::string, std::pair<Maker, bool>>& Makers() {
    static const std::map<std::string, std::pair<Maker, bool>> makers = {
        {"shell_flat", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Shell(b, h, ShellStyle::Cockle, s); }, false}},
        {"shell_scallop", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Shell(b, h, ShellStyle::Scallop, s); }, false}},
        {"shell_spiral", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Shell(b, h, ShellStyle::Spiral, s); }, false}},
        {"shell_conch", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Shell(b, h, ShellStyle::Conch, s + 11); }, false}},
        {"shell_cowrie", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { Cowrie(b, h); }, false}},
        {"rock_round", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Rock(b, h, s, 0.3f, 0.35f); }, false}},
        {"rock_boulder", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Rock(b, h, s, 0.3f, 1.0f); }, false}},
        {"rock_cone", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { ConeRock(b, h, s); }, false}},
        {"branch", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Branch(b, h, s); }, false}},
        {"root", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Root(b, h, s, h.accentColor.g > h.accentColor.r); }, false}},
        {"trunk", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Trunk(b, h, s); }, false}},
        {"ship_wreck", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { ShipWreck(b, h, s); }, false}},
        {"helmet", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { Helmet(b, h); }, false}},
        {"column", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Column(b, h, s); }, false}},
        {"chest", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { Chest(b, h); }, false}},
        {"amphora", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Amphora(b, h, s); }, false}},
        {"coral_brain", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { BrainCoral(b, h, s); }, false}},
        {"coral_staghorn", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { StaghornCoral(b, h, s); }, false}},
        {"sea_fan", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { SeaFan(b, h, s); }, true}},
        {"plant_rosette", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Rosette(b, h, s); }, true}},
        {"plant_stem", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { StemPlant(b, h, s); }, true}},
        {"plant_grass", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Grass(b, h, s); }, true}},
        {"plant_caulerpa", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Caulerpa(b, h, s); }, true}},
        {"heater_tube", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { HeaterTube(b, h); }, false}},
        {"thermometer_strip", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { ThermometerStrip(b, h); }, false}},
        {"filter_sponge", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { FilterSponge(b, h, s); }, false}},
        {"filter_hang_on", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { FilterHangOn(b, h); }, false}},
        {"filter_canister", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { FilterCanister(b, h); }, false}},
        {"salt_bag", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { Bag(b, h); }, false}},
        {"soil_bag", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { Bag(b, h); }, false}},
        {"sponge", {[](MeshBuilder& b, const ModelHint& h, uint32_t s) { Sponge(b, h, s); }, false}},
        {"scraper", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { Scraper(b, h); }, false}},
        {"bottle", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { Bottle(b, h); }, false}},
        {"camera", {[](MeshBuilder& b, const ModelHint& h, uint32_t) { PhotoCamera(b, h); }, false}},
        {"food_jar", {[](MeshBuilder& b, const ModelHint& h, uint32_t) {
             b.AddLathe({{0.0f, -0.5f}, {0.42f, -0.5f}, {0.45f, 0.25f}, {0.0f, 0.25f}}, 20, C(h.color));
             // The lid is slightly wider than the jar (0.47 against 0.45) and starts at the height
             // where the jar ends, giving it a visible rim.
             b.AddLathe({{0.47f, 0.25f}, {0.47f, 0.5f}, {0.0f, 0.5f}}, 20, C(h.accentColor));
         }, false}},
    };
    return makers;
}

// Scales and moves the mesh so its bounds are exactly `size`, centred on the origin.
void FitTo(engine::Mesh& mesh, const Vector3& size) {
    mesh.RecalculateBounds();
    const engine::Bounds bounds = mesh.bounds();
    const Vector3 s = bounds.size();
    // An axis without extent keeps scale 1 instead of dividing by zero, so a flat mesh stays flat
    // there and does not reach the wanted size.
    auto safe = [](float want, float have) { return have > 1e-6f ? want / have : 1.0f; };
    const Vector3 k(safe(size.x, s.x), safe(size.y, s.y), safe(size.z, s.z));
    std::vector<Vector3> v = mesh.vertices();
    for (auto& p : v) p = Vector3((p.x - bounds.center.x) * k.x, (p.y - bounds.center.y) * k.y, (p.z - bounds.center.z) * k.z);
    std::vector<Vector3> n = mesh.normals();
    // Normals are divided by the scale, not multiplied, to stay at right angles to the stretched
    // surface. With k = (2, 1, 1), a normal of (0.71, 0.71, 0) becomes (0.45, 0.89, 0). This needs
    // a size above zero on every axis.
    for (auto& d : n) d = Vector3(d.x / k.x, d.y / k.y, d.z / k.z).normalized();
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(n));
    mesh.RecalculateBounds();
}

}  // namespace

bool ItemShapes::IsKnownShape(const std::string& shape) { return Makers().count(shape) > 0; }

ItemShape ItemShapes::Make(const ModelHint& hint, uint32_t seed) {
    MeshBuilder builder;
    auto it = Makers().find(hint.shape);
    bool sways = false;
    if (it == Makers().end()) {
        // An unknown name gives a plain rock and a warning instead of a failure, so the caller
        // still receives a mesh. The later name tests still apply to it.
        engine::Log::Warning("Unknown model shape '" + hint.shape + "', using a rock");
        Rock(builder, hint, seed, 0.3f);
    } else {
        it->second.first(builder, hint, seed);
        sways = it->second.second;
    }
    // Has to come before Build, since the weights are written to the builder's vertices.
    if (sways) builder.WeighSwayByHeight();
    ItemShape shape;
    shape.mesh = builder.Build(hint.shape.c_str());
    // Leaves may spread wider than the plant's body: the mesh is widened in x and z by
    // PlantSpread, while bodySize below keeps the hinted size. rfind with position 0 is a test for
    // the prefix.
    const float spread = hint.shape.rfind("plant_", 0) == 0 ? PlantSpread : 1.0f;
    FitTo(*shape.mesh, Vector3(hint.size.x * spread, hint.size.y, hint.size.z * spread));
    shape.bodySize = hint.size;
    shape.sways = sways;
    const std::string& s = hint.shape;
    // Shapes named in neither test keep the glossiness that ItemShape starts with.
    if (s.rfind("shell", 0) == 0 || s == "heater_tube" || s == "helmet" || s == "bottle" || s == "camera")
        shape.glossiness = 0.7f;
    if (s.rfind("rock", 0) == 0 || s == "branch" || s == "root" || s == "trunk") shape.glossiness = 0.15f;
    return shape;
}

}  // namespace game
