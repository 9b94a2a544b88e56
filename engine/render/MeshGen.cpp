/*
 * Builds procedural meshes, from boxes and spheres to rocks and leaves. A generator adds vertices
 * with outward normals to a MeshAssembler, links them by index and calls Finish, which turns the
 * triangles to agree with those normals. The normals must therefore point the right way, while the
 * index order within a triangle may be either. Vertices are repeated where normals or uvs have to
 * differ at one position. The rock alone has its normals recomputed, because noise moves its
 * surface.
 */
#include "engine/render/MeshGen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshAssembler.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;

float Smooth(float e0, float e1, float x) {
    // Gives 0 below e0 and 1 above e1, easing between; the two must differ. With edges 0 and 0.8,
    // x = 0.2 gives t = 0.25 and a result of 0.15625.
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A subdivided icosahedron with shared vertices (smooth after RecalculateNormals).
void Icosphere(int detail, std::vector<Vector3>& verts, std::vector<uint32_t>& tris) {
    // The golden ratio: the points (±1, ±t, 0) and their two axis rotations are the twelve corners
    // of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    verts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& v : verts) v = v.normalized();
    tris = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
            3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
    // Each pass splits every triangle into four, so detail 3 gives 20 * 64 = 1280 triangles on 642
    // vertices.
    for (int d = 0; d < detail; ++d) {
        // Two triangles share each edge, so its midpoint is stored under the sorted end indices
        // and reused. Separate midpoints would leave visible seams after RecalculateNormals and
        // could not share smoothing.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            verts.push_back(((verts[a] + verts[b]) * 0.5f).normalized());
            const uint32_t i = static_cast<uint32_t>(verts.size() - 1);
            mid.emplace(key, i);
            return i;
        };
        std::vector<uint32_t> next;
        next.reserve(tris.size() * 4);
        for (size_t i = 0; i < tris.size(); i += 3) {
            const uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            const uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, all wound like their parent.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        tris = std::move(next);
    }
}

}  // namespace

void MeshGen::OrientTriangles(Mesh& mesh) { OrientTrianglesToNormals(mesh); }

MeshPtr MeshGen::Box(const Vector3& size) {
    MeshAssembler b;
    const Vector3 h = size * 0.5f;
    // normal, u axis, v axis
    const Vector3 faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], w = f[2];
        // Scaling by the half size gives the face centre and half its extents. For size (2, 4, 6)
        // the +x face has centre (1, 0, 0), du (0, 0, 3) and dv (0, 2, 0).
        const Vector3 c = Vector3::Scale(n, h);
        const Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(w, h);
        const uint32_t a = b.Add(c - du - dv, n, {0, 0});
        const uint32_t bb = b.Add(c + du - dv, n, {1, 0});
        const uint32_t cc = b.Add(c + du + dv, n, {1, 1});
        const uint32_t d = b.Add(c - du + dv, n, {0, 1});
        b.QuadIdx(a, bb, cc, d);
    }
    return b.Finish("Box");
}

MeshPtr MeshGen::Sphere(float radius, int segments, int rings) {
    // Fewer segments or rings would not enclose any volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshAssembler b;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float phi = v * kPi;  // 0 at the bottom pole
        // The last column repeats the first position with u = 1 instead of 0; sharing the vertex
        // would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float th = u * 2 * kPi;
            const Vector3 n(std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th));
            b.Add(n * radius, n, {u, v});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Here a is on the lower ring and c straight above it. With 8 segments a row has 9
            // vertices, so ring 2, column 3 is vertex 21.
            const uint32_t a = r * row + s, c = (r + 1) * row + s;
            // At a pole the whole ring sits on one point, so one triangle of each cell would have
            // no area and is left out.
            if (r != 0) b.Tri(a, a + 1, c + 1);
            if (r != rings - 1) b.Tri(a, c + 1, c);
        }
    return b.Finish("Sphere");
}

MeshPtr MeshGen::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshAssembler b;
    const float hy = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / segments;
        const float th = u * 2 * kPi;
        const Vector3 n(std::cos(th), 0, std::sin(th));
        b.Add(n * radius + Vector3(0, -hy, 0), n, {u, 0});
        b.Add(n * radius + Vector3(0, hy, 0), n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices come in pairs, bottom then top, so even indices are at the bottom.
        const uint32_t a = s * 2;
        b.QuadIdx(a, a + 2, a + 3, a + 1);
    }
    // The caps get their own rim vertices with vertical normals; sharing the side's would shade
    // the edge as if it were round.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? hy : -hy;
        const Vector3 n(0, cap ? 1.0f : -1.0f, 0);
        const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const float th = static_cast<float>(s) / segments * 2 * kPi;
            b.Add({std::cos(th) * radius, y, std::sin(th) * radius}, n,
                  {0.5f + std::cos(th) * 0.5f, 0.5f + std::sin(th) * 0.5f});
        }
        // The rim follows the centre directly and ends with a repeat of its first point, so the
        // fan closes without wrapping. With 8 segments the last triangle uses centre + 8 and
        // centre + 9.
        for (int s = 0; s < segments; ++s) b.Tri(centre, centre + 1 + s, centre + 2 + s);
    }
    return b.Finish("Cylinder");
}

MeshPtr MeshGen::Plane(float width, float depth, int segmentsX, int segmentsZ) {
    segmentsX = std::max(segmentsX, 1);
    segmentsZ = std::max(segmentsZ, 1);
    MeshAssembler b;
    for (int z = 0; z <= segmentsZ; ++z)
        for (int x = 0; x <= segmentsX; ++x) {
            const float u = static_cast<float>(x) / segmentsX, v = static_cast<float>(z) / segmentsZ;
            // Subtracting 0.5 centres the plane on the origin, so x runs from -width / 2 to width
            // / 2.
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    const int row = segmentsX + 1;
    for (int z = 0; z < segmentsZ; ++z)
        for (int x = 0; x < segmentsX; ++x) {
            // With 4 segments along x a row has 5 vertices, so the cell at x = 1, z = 2 starts at
            // vertex 11.
            const uint32_t a = z * row + x;
            b.QuadIdx(a, a + row, a + row + 1, a + 1);
        }
    return b.Finish("Plane");
}

MeshPtr MeshGen::Quad(float width, float height) {
    MeshAssembler b;
    const float hx = width * 0.5f, hy = height * 0.5f;
    // The front looks along -z, with u growing towards +x.
    const Vector3 n(0, 0, -1);
    const uint32_t a = b.Add({-hx, -hy, 0}, n, {0, 0});
    const uint32_t c = b.Add({hx, -hy, 0}, n, {1, 0});
    const uint32_t d = b.Add({hx, hy, 0}, n, {1, 1});
    const uint32_t e = b.Add({-hx, hy, 0}, n, {0, 1});
    b.QuadIdx(a, c, d, e);
    return b.Finish("Quad");
}

MeshPtr MeshGen::RoundedRock(float radius, uint32_t seed, float roughness, int detail) {
    std::vector<Vector3> dirs;
    std::vector<uint32_t> tris;
    // The clamp bounds the cost: detail 1 gives 80 triangles and detail 5 gives 20480.
    Icosphere(Mathf::Clamp(detail, 1, 5), dirs, tris);
    // Seeds 0 and 1 give the same rock.
    const ValueNoise noise{seed == 0 ? 1u : seed};
    // A per-rock squash so no two rocks share a silhouette.
    const Vector3 squash(0.85f + 0.35f * noise.Hash(1, 2, 3), 0.55f + 0.25f * noise.Hash(4, 5, 6),
                         0.85f + 0.35f * noise.Hash(7, 8, 9));
    // Moves the sampling to a part of the noise field that depends on the seed, up to 50 units
    // along each axis.
    const Vector3 offset(noise.Hash(11, 0, 0) * 50, noise.Hash(0, 13, 0) * 50, noise.Hash(0, 0, 17) * 50);
    MeshAssembler b;
    b.useColors = true;
    std::vector<float> bumps;
    float minY = 1e9f;
    for (const Vector3& d : dirs) {
        // Sampled by direction from the centre: the low frequency shapes the rock and the high one
        // adds grain. At roughness 0.2 they shift the surface by roughly 14% and 4.5% of the
        // radius at most, before the squash.
        const float big = noise.Fbm(d * 1.3f + offset, 3);
        const float fine = noise.Fbm(d * 4.5f + offset * 1.7f, 3);
        const float bump = big * roughness * 1.4f + fine * roughness * 0.45f;
        bumps.push_back(bump);
        Vector3 p = Vector3::Scale(d * (1.0f + bump), squash) * radius;
        minY = std::min(minY, p.y);
        // The direction serves as a normal only for orienting the triangles; Finish then replaces
        // it.
        b.Add(p, d, {0.5f + std::atan2(d.z, d.x) / (2 * kPi), d.y * 0.5f + 0.5f});
    }
    // Flatten the base so the rock rests on the ground instead of balancing on a point.
    const float floorY = minY + (b.pos.empty() ? 0 : radius * squash.y * 0.28f);
    for (size_t i = 0; i < b.pos.size(); ++i) {
        // Depth below the floor shrinks to 8%, so a point 0.1 under it ends up 0.008 under. The
        // base stays slightly uneven.
        if (b.pos[i].y < floorY) b.pos[i].y = floorY + (b.pos[i].y - floorY) * 0.08f;
        // Crevices and the underside read darker: cheap occlusion baked into the colours.
        const float crevice = Mathf::Clamp01(0.5f + bumps[i] * 2.2f / std::max(roughness, 0.05f) * 0.5f);
        // Uses the flattened height, so it must follow the step above: 0 at the floor, 1 from 0.6
        // of the radius upwards.
        const float under = Smooth(floorY, floorY + radius * 0.6f, b.pos[i].y);
        // Lies between 0.62 and 1, with a little random grain per vertex. Underneath it is scaled
        // by a further 0.72, so the darkest possible grey is 113.
        const float tone = 0.62f + 0.3f * crevice + 0.08f * noise.Hash(static_cast<int>(i), 3, 7);
        const uint8_t g = static_cast<uint8_t>(Mathf::Clamp(255.0f * tone * (0.72f + 0.28f * under), 0.0f, 255.0f));
        b.col[i] = Color32(g, g, g, 255);
    }
    // Vertex i was made from dirs[i], so the sphere's indices fit unchanged.
    b.idx = std::move(tris);
    return b.Finish("RoundedRock", true);
}

MeshPtr MeshGen::LeafBlade(float length, float width, float curl, int segments) {
    segments = std::max(segments, 2);
    MeshAssembler b;
    b.useColors = true;
    b.useUv2 = true;
    // The midrib rises along y and bends towards +z with the square of t. For length 1 and curl
    // 0.5 the tip is at y = 0.875, z = 0.5.
    auto centre = [&](float t) { return Vector3(0, length * t * (1 - 0.25f * curl * t), length * curl * t * t); };
    // Front and back have separate vertices at the same places with opposite normals, so each side
    // is lit and culled by itself.
    for (int side = 0; side < 2; ++side) {
        const uint32_t base = static_cast<uint32_t>(b.pos.size());
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / segments;
            const Vector3 c = centre(t);
            // The slope comes from points just before and after t. Clamping them keeps the base
            // and tip from sampling beyond the blade.
            const Vector3 along = (centre(std::min(t + 0.01f, 1.0f)) - centre(std::max(t - 0.01f, 0.0f))).normalized();
            // Narrow at the base, widest at a third, pointed at the tip.
            const float w = width * 0.5f * std::pow(std::max(0.0f, std::sin(kPi * (0.12f + 0.88f * t))), 0.8f) * (1.0f - 0.15f * t);
            const Vector3 front = Vector3::Cross(along, Vector3::right()).normalized();  // -z for an upright blade
            const Vector3 face = side ? -front : front;
            // Both sides share one surface, bulging a little towards the front along the midrib.
            const Vector3 rib = front * (w * 0.12f);
            // Grey rises from 140 at the base to 255 at t = 0.8 and stays there.
            const uint8_t g = static_cast<uint8_t>(140 + 115 * Smooth(0.0f, 0.8f, t));
            const Color32 col(g, g, g, 255);
            // Tilts the normal about 19 degrees sideways.
            const Vector3 leanLeft = (face - Vector3::right() * 0.35f).normalized();
            const Vector3 leanRight = (face + Vector3::right() * 0.35f).normalized();
            // Edges lean their normals outwards so the blade reads as gently rounded.
            b.Add(c + Vector3(-w, 0, 0), leanLeft, {0, t}, col, t);
            // The final t is the bend weight, so the base stays put while the tip moves most.
            b.Add(c + rib, face, {0.5f, t}, col, t);
            b.Add(c + Vector3(w, 0, 0), leanRight, {1, t}, col, t);
        }
        for (int i = 0; i < segments; ++i) {
            // A row holds left edge, rib and right edge, so the next row starts 3 later and each
            // step makes two quads.
            const uint32_t a = base + i * 3, n = a + 3;
            b.QuadIdx(a, n, n + 1, a + 1);
            b.QuadIdx(a + 1, n + 1, n + 2, a + 2);
        }
    }
    return b.Finish("LeafBlade");
}

}  // namespace engine
