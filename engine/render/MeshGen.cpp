#include "engine/render/MeshGen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;

// Collects vertices and triangles; Finish() orients, fills missing arrays and builds the mesh.
struct Builder {
    std::vector<Vector3> pos;
    std::vector<Vector3> nrm;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color32> col;
    std::vector<uint32_t> idx;
    bool useColors = false;
    bool useUv2 = false;

    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t, Color32 c = Color32(255, 255, 255, 255),
                 float bend = 0.0f) {
        pos.push_back(p);
        nrm.push_back(n.normalized());
        uv.push_back(t);
        uv2.push_back({bend, 0.0f});
        col.push_back(c);
        return static_cast<uint32_t>(pos.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        idx.push_back(a);
        idx.push_back(b);
        idx.push_back(c);
    }
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    MeshPtr Finish(const char* name, bool recomputeNormals = false) {
        auto m = Mesh::Create(name);
        m->SetVertices(std::move(pos));
        m->SetUVs(std::move(uv));
        if (useUv2) m->SetUV2(std::move(uv2));
        if (useColors) m->SetColors(std::move(col));
        m->SetTriangles(std::move(idx));
        // The normals given are at least hints of which side is out: orient by them first, then
        // (for displaced shapes) compute the real smooth normals from the oriented faces.
        m->SetNormals(std::move(nrm));
        MeshGen::OrientTriangles(*m);
        if (recomputeNormals) m->RecalculateNormals();
        return m;
    }
};

float Smooth(float e0, float e1, float x) {
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Color32 Mix(Color32 a, Color32 b, float t) { return Color32::Lerp(a, b, t); }
Color32 Shade(Color32 c, float f) {
    auto ch = [f](uint8_t v) { return static_cast<uint8_t>(Mathf::Clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Seeded 3D value noise, smooth and repeatable.
struct Noise {
    uint32_t seed;
    float Hash(int x, int y, int z) const {
        uint32_t h = seed * 0x9E3779B1u;
        h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
        h = (h << 13) | (h >> 19);
        h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
        h = (h << 11) | (h >> 21);
        h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Value(const Vector3& p) const {
        const int x0 = Mathf::FloorToInt(p.x), y0 = Mathf::FloorToInt(p.y), z0 = Mathf::FloorToInt(p.z);
        const float fx = p.x - x0, fy = p.y - y0, fz = p.z - z0;
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy), sz = fz * fz * (3 - 2 * fz);
        auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
        float c[2][2][2];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 2; ++k) c[i][j][k] = Hash(x0 + i, y0 + j, z0 + k);
        const float x00 = lerp(c[0][0][0], c[1][0][0], sx), x10 = lerp(c[0][1][0], c[1][1][0], sx);
        const float x01 = lerp(c[0][0][1], c[1][0][1], sx), x11 = lerp(c[0][1][1], c[1][1][1], sx);
        return lerp(lerp(x00, x10, sy), lerp(x01, x11, sy), sz);
    }
    // Sum of octaves, roughly -0.5..0.5.
    float Fbm(Vector3 p, int octaves = 4) const {
        float sum = 0, amp = 0.5f, norm = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += (Value(p) - 0.5f) * amp;
            norm += amp;
            p = p * 2.03f + Vector3(17.1f, 3.7f, 9.3f);
            amp *= 0.5f;
        }
        return sum / norm;
    }
};

// A subdivided icosahedron with shared vertices (smooth after RecalculateNormals).
void Icosphere(int detail, std::vector<Vector3>& verts, std::vector<uint32_t>& tris) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    verts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& v : verts) v = v.normalized();
    tris = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
            3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
    for (int d = 0; d < detail; ++d) {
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
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        tris = std::move(next);
    }
}

}  // namespace

void MeshGen::OrientTriangles(Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    if (n.size() != v.size()) return;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        std::vector<uint32_t> t = mesh.GetTriangles(s);
        bool changed = false;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 f = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (Vector3::Dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) {
                std::swap(t[i + 1], t[i + 2]);
                changed = true;
            }
        }
        if (changed) mesh.SetTriangles(std::move(t), s);
    }
}

MeshPtr MeshGen::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // normal, u axis, v axis
    const Vector3 faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], w = f[2];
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
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float phi = v * kPi;  // 0 at the bottom pole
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
            const uint32_t a = r * row + s, c = (r + 1) * row + s;
            if (r != 0) b.Tri(a, a + 1, c + 1);
            if (r != rings - 1) b.Tri(a, c + 1, c);
        }
    return b.Finish("Sphere");
}

MeshPtr MeshGen::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float hy = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / segments;
        const float th = u * 2 * kPi;
        const Vector3 n(std::cos(th), 0, std::sin(th));
        b.Add(n * radius + Vector3(0, -hy, 0), n, {u, 0});
        b.Add(n * radius + Vector3(0, hy, 0), n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = s * 2;
        b.QuadIdx(a, a + 2, a + 3, a + 1);
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? hy : -hy;
        const Vector3 n(0, cap ? 1.0f : -1.0f, 0);
        const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const float th = static_cast<float>(s) / segments * 2 * kPi;
            b.Add({std::cos(th) * radius, y, std::sin(th) * radius}, n,
                  {0.5f + std::cos(th) * 0.5f, 0.5f + std::sin(th) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) b.Tri(centre, centre + 1 + s, centre + 2 + s);
    }
    return b.Finish("Cylinder");
}

MeshPtr MeshGen::Plane(float width, float depth, int segmentsX, int segmentsZ) {
    segmentsX = std::max(segmentsX, 1);
    segmentsZ = std::max(segmentsZ, 1);
    Builder b;
    for (int z = 0; z <= segmentsZ; ++z)
        for (int x = 0; x <= segmentsX; ++x) {
            const float u = static_cast<float>(x) / segmentsX, v = static_cast<float>(z) / segmentsZ;
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    const int row = segmentsX + 1;
    for (int z = 0; z < segmentsZ; ++z)
        for (int x = 0; x < segmentsX; ++x) {
            const uint32_t a = z * row + x;
            b.QuadIdx(a, a + row, a + row + 1, a + 1);
        }
    return b.Finish("Plane");
}

MeshPtr MeshGen::Quad(float width, float height) {
    Builder b;
    const float hx = width * 0.5f, hy = height * 0.5f;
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
    Icosphere(Mathf::Clamp(detail, 1, 5), dirs, tris);
    const Noise noise{seed == 0 ? 1u : seed};
    // A per-rock squash so no two rocks share a silhouette.
    const Vector3 squash(0.85f + 0.35f * noise.Hash(1, 2, 3), 0.55f + 0.25f * noise.Hash(4, 5, 6),
                         0.85f + 0.35f * noise.Hash(7, 8, 9));
    const Vector3 offset(noise.Hash(11, 0, 0) * 50, noise.Hash(0, 13, 0) * 50, noise.Hash(0, 0, 17) * 50);
    Builder b;
    b.useColors = true;
    std::vector<float> bumps;
    float minY = 1e9f;
    for (const Vector3& d : dirs) {
        const float big = noise.Fbm(d * 1.3f + offset, 3);
        const float fine = noise.Fbm(d * 4.5f + offset * 1.7f, 3);
        const float bump = big * roughness * 1.4f + fine * roughness * 0.45f;
        bumps.push_back(bump);
        Vector3 p = Vector3::Scale(d * (1.0f + bump), squash) * radius;
        minY = std::min(minY, p.y);
        b.Add(p, d, {0.5f + std::atan2(d.z, d.x) / (2 * kPi), d.y * 0.5f + 0.5f});
    }
    // Flatten the base so the rock rests on the ground instead of balancing on a point.
    const float floorY = minY + (b.pos.empty() ? 0 : radius * squash.y * 0.28f);
    for (size_t i = 0; i < b.pos.size(); ++i) {
        if (b.pos[i].y < floorY) b.pos[i].y = floorY + (b.pos[i].y - floorY) * 0.08f;
        // Crevices and the underside read darker: cheap occlusion baked into the colours.
        const float crevice = Mathf::Clamp01(0.5f + bumps[i] * 2.2f / std::max(roughness, 0.05f) * 0.5f);
        const float under = Smooth(floorY, floorY + radius * 0.6f, b.pos[i].y);
        const float tone = 0.62f + 0.3f * crevice + 0.08f * noise.Hash(static_cast<int>(i), 3, 7);
        const uint8_t g = static_cast<uint8_t>(Mathf::Clamp(255.0f * tone * (0.72f + 0.28f * under), 0.0f, 255.0f));
        b.col[i] = Color32(g, g, g, 255);
    }
    b.idx = std::move(tris);
    return b.Finish("RoundedRock", true);
}

MeshPtr MeshGen::FishBody(const FishStyle& st) {
    Builder b;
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

MeshPtr MeshGen::LeafBlade(float length, float width, float curl, int segments) {
    segments = std::max(segments, 2);
    Builder b;
    b.useColors = true;
    b.useUv2 = true;
    auto centre = [&](float t) { return Vector3(0, length * t * (1 - 0.25f * curl * t), length * curl * t * t); };
    for (int side = 0; side < 2; ++side) {
        const uint32_t base = static_cast<uint32_t>(b.pos.size());
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / segments;
            const Vector3 c = centre(t);
            const Vector3 along = (centre(std::min(t + 0.01f, 1.0f)) - centre(std::max(t - 0.01f, 0.0f))).normalized();
            // Narrow at the base, widest at a third, pointed at the tip.
            const float w = width * 0.5f * std::pow(std::max(0.0f, std::sin(kPi * (0.12f + 0.88f * t))), 0.8f) * (1.0f - 0.15f * t);
            const Vector3 front = Vector3::Cross(along, Vector3::right()).normalized();  // -z for an upright blade
            const Vector3 face = side ? -front : front;
            // Both sides share one surface, bulging a little towards the front along the midrib.
            const Vector3 rib = front * (w * 0.12f);
            const uint8_t g = static_cast<uint8_t>(140 + 115 * Smooth(0.0f, 0.8f, t));
            const Color32 col(g, g, g, 255);
            const Vector3 leanLeft = (face - Vector3::right() * 0.35f).normalized();
            const Vector3 leanRight = (face + Vector3::right() * 0.35f).normalized();
            // Edges lean their normals outwards so the blade reads as gently rounded.
            b.Add(c + Vector3(-w, 0, 0), leanLeft, {0, t}, col, t);
            b.Add(c + rib, face, {0.5f, t}, col, t);
            b.Add(c + Vector3(w, 0, 0), leanRight, {1, t}, col, t);
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = base + i * 3, n = a + 3;
            b.QuadIdx(a, n, n + 1, a + 1);
            b.QuadIdx(a + 1, n + 1, n + 2, a + 2);
        }
    }
    return b.Finish("LeafBlade");
}

MeshPtr MeshGen::Shell(ShellStyle style, float size, uint32_t seed) {
    const Noise noise{seed == 0 ? 1u : seed};
    Builder b;
    b.useColors = true;
    const Color32 light(246, 234, 218), dark(205, 140, 105);
    if (style == ShellStyle::Scallop) {
        // One valve lying convex side up: a fan from the hinge (r = 0) to the rim (r = 1) with radial
        // ribs; the rim touches the ground, the hinge is the highest point.
        const int fan = 40, radial = 14;
        const float spread = 62.0f * Mathf::Deg2Rad;
        const int ribs = 14 + static_cast<int>(noise.Hash(1, 1, 1) * 6);
        const float H = size * 0.32f;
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
                Color32 c = Mix(light, dark, 0.15f + 0.6f * (1 - ribWave) * (0.3f + 0.7f * r));
                if (i % 4 == 3) c = Shade(c, 0.92f);  // growth lines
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
                b.Add(p, {0, -1, 0}, {u * 0.5f + 0.5f, r}, Shade(light, 0.9f));
            }
        for (int i = 0; i < radial; ++i)
            for (int k = 0; k < fan; ++k) {
                const uint32_t a = base + i * row + k;
                b.QuadIdx(a, a + 1, a + row + 1, a + row);
            }
        // Closing strips along the two straight sides and the hinge, so no gap shows at a low angle.
        for (int side = 0; side < 2; ++side) {
            const Vector3 out = Vector3(side ? 1.0f : -1.0f, 0, 0);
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
    const int steps = 120, around = 16;
    const float turns = 4.0f;
    auto grow = [](float t) { return 0.08f + 0.92f * t; };  // 0 at the tip, 1 at the mouth
    auto spine = [&](float t) {
        const float a = t * turns * 2 * kPi;
        const float R = size * 0.30f * grow(t);
        return Vector3(std::cos(a) * R, size * 1.1f * (1.0f - t) + size * 0.22f * grow(t), std::sin(a) * R);
    };
    auto radiusAt = [&](float t) { return size * 0.26f * grow(t); };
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
            const Color32 col = Mix(light, dark, 0.15f + 0.6f * stripe * (0.3f + 0.7f * t));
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

}  // namespace engine
