/*
 * Collects geometry from several primitives into one set of arrays and turns it into a render or
 * physics mesh. Positions, normals, both UV sets and colours run in parallel, one entry per
 * vertex, and triangle indices refer to them by number. The adding methods append to the end,
 * while displacing, shading, recolouring and sway weighting rewrite what is there so far, so a
 * pass does not touch parts added after it. Building leaves the arrays as they are, so more can be
 * added and built again.
 */
#include "game/scenes/MeshBuilder.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/MeshGen.h"

namespace game {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

namespace {

// Tints channel by channel with 255 as one: white leaves the other colour unchanged, and 128 times
// 128 gives 64. The products are formed as int, so they do not overflow a byte.
Color32 Multiply(Color32 a, Color32 b) {
    return Color32(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                   static_cast<uint8_t>(a.b * b.b / 255), static_cast<uint8_t>(a.a * b.a / 255));
}

// Expects a unit vector. Crossing with up would give almost nothing for a nearly vertical vector,
// so from 0.9 upwards in either direction the right axis is used instead; straight up gives (0, 0,
// -1).
Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 other = std::fabs(v.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Cross(v, other).normalized();
}

// Mixes a cell and a seed into a repeatable number. Unsigned arithmetic makes the wraparound well
// defined, also for negative coordinates, and a different multiplier per axis keeps swapped
// coordinates from summing to the same value.
uint32_t Hash(int x, int y, int z, uint32_t seed) {
    uint32_t h = seed * 374761393u + static_cast<uint32_t>(x) * 668265263u + static_cast<uint32_t>(y) * 2246822519u +
                 static_cast<uint32_t>(z) * 3266489917u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

// Gives one constant value per unit cell, with a jump at the borders. Floor rather than truncation
// puts -0.5 in cell -1 instead of sharing cell 0. The low 24 bits fit a float exactly and map 0 to
// -1 and the largest value to 1.
float HashNoise3(const Vector3& p, uint32_t seed) {
    return static_cast<float>(Hash(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                                   static_cast<int>(std::floor(p.z)), seed) &
                              0xFFFFFF) /
               static_cast<float>(0xFFFFFF) * 2.0f -
           1.0f;
}

// Smooth counterpart of HashNoise3: the eight corners of the cell get hashed values and the point
// blends between them, so the result stays within -1 to 1.
float ValueNoise3(const Vector3& p, uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
    // Eases the blend so its slope is zero at both ends and neighbouring cells meet without a
    // crease; 0.25 becomes about 0.156.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = smooth(p.x - fx), ty = smooth(p.y - fy), tz = smooth(p.z - fz);
    auto at = [&](int dx, int dy, int dz) {
        return static_cast<float>(Hash(x + dx, y + dy, z + dz, seed) & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
    };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(at(0, 0, 0), at(1, 0, 0), tx), x10 = lerp(at(0, 1, 0), at(1, 1, 0), tx);
    const float x01 = lerp(at(0, 0, 1), at(1, 0, 1), tx), x11 = lerp(at(0, 1, 1), at(1, 1, 1), tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

// Vertices made here get an entry in all five arrays at once, which keeps them equally long. The
// second UV starts at zero, meaning no extra sway weight.
uint32_t MeshBuilder::Vertex(const Vector3& p, const Vector3& n, const Vector2& uv, Color32 c) {
    positions_.push_back(p);
    normals_.push_back(n);
    uvs_.push_back(uv);
    uv2_.push_back(Vector2(0, 0));
    colors_.push_back(c);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Add(const engine::Mesh& mesh, const engine::Matrix4x4& m, Color32 tint) {
    // Taken before anything is appended, since the source indices count from zero: with 24
    // vertices already present, its index 0 becomes 24.
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& uv2 = mesh.uv2();
    const auto& c = mesh.colors();
    for (size_t i = 0; i < v.size(); ++i) {
        positions_.push_back(m.MultiplyPoint3x4(v[i]));
        // Missing attributes are filled in so the arrays stay aligned. MultiplyVector leaves out
        // the translation, and normalizing removes the matrix's scale from the length.
        normals_.push_back(i < n.size() ? m.MultiplyVector(n[i]).normalized() : Vector3::up());
        uvs_.push_back(i < uv.size() ? uv[i] : Vector2(0, 0));
        uv2_.push_back(i < uv2.size() ? uv2[i] : Vector2(0, 0));
        colors_.push_back(i < c.size() ? Multiply(c[i], tint) : tint);
    }
    for (uint32_t i : mesh.triangles()) indices_.push_back(base + i);
}

// Revolves a profile of (radius, height) points around the y axis. The points should run from
// bottom to top, because side normals and cap directions both assume it. Too few points or
// segments add nothing.
void MeshBuilder::AddLathe(const std::vector<Vector2>& profile, int segments, Color32 color, const engine::Matrix4x4& m) {
    if (profile.size() < 2 || segments < 3) return;
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        const Vector2 prev = profile[static_cast<size_t>(std::max(r - 1, 0))];
        const Vector2 next = profile[static_cast<size_t>(std::min(r + 1, rows - 1))];
        Vector2 tangent = next - prev;
        // Turns the profile direction a quarter turn to point outwards: a wall rising along (0, 1)
        // gets (1, 0).
        Vector2 pn = Vector2(tangent.y, -tangent.x).normalized();
        // The first vertex of each ring is repeated at the end so the texture can run from 0 to 1
        // without jumping back. A row is therefore segments + 1 long: with 8 segments, row 1, step
        // 2 is base + 11 and the vertex above it base + 20.
        for (int s = 0; s <= segments; ++s) {
            const float a = engine::Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const Vector3 p(profile[static_cast<size_t>(r)].x * ca, profile[static_cast<size_t>(r)].y, profile[static_cast<size_t>(r)].x * sa);
            const Vector3 n(pn.x * ca, pn.y, pn.x * sa);
            Vertex(m.MultiplyPoint3x4(p), m.MultiplyVector(n).normalized(),
                   Vector2(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rows - 1)), color);
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r * (segments + 1) + s);
            const uint32_t b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(segments + 1);
            const uint32_t d = c + 1;
            indices_.insert(indices_.end(), {a, c, b, b, c, d});
        }
    }
    // Caps where the profile starts or ends away from the axis.
    auto cap = [&](const Vector2& ring, float ny) {
        // A profile that ends on the axis is already closed. Otherwise the rim gets its own
        // vertices, as the side's normals would round off the shading of the flat cap.
        if (ring.x <= 1e-5f) return;
        const uint32_t centre = Vertex(m.MultiplyPoint3x4(Vector3(0, ring.y, 0)), m.MultiplyVector(Vector3(0, ny, 0)).normalized(), Vector2(0.5f, 0.5f), color);
        const uint32_t first = static_cast<uint32_t>(positions_.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = engine::Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            Vertex(m.MultiplyPoint3x4(Vector3(ring.x * std::cos(a), ring.y, ring.x * std::sin(a))),
                   m.MultiplyVector(Vector3(0, ny, 0)).normalized(), Vector2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)), color);
        }
        // Both caps use the same turning order although they face opposite ways; winding is left
        // to the OrientTriangles pass in Build.
        for (int s = 0; s < segments; ++s) indices_.insert(indices_.end(), {centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s + 1)});
    };
    cap(profile.front(), -1.0f);
    cap(profile.back(), 1.0f);
}

// Sweeps a circle along the path with one radius per point. Mismatched lists, a single point or
// fewer than three segments add nothing.
void MeshBuilder::AddTube(const std::vector<Vector3>& path, const std::vector<float>& radii, int segments, Color32 color,
                          const engine::Matrix4x4& m) {
    if (path.size() < 2 || radii.size() != path.size() || segments < 3) return;
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    const int rows = static_cast<int>(path.size());
    Vector3 tangent = (path[1] - path[0]).normalized();
    Vector3 normal = AnyPerpendicular(tangent);
    std::vector<Vector3> ringCentres;
    std::vector<Vector3> ringNormals, ringBinormals;
    for (int r = 0; r < rows; ++r) {
        // Inner points take the direction between their two neighbours, which splits the bend
        // evenly; the clamped indices make the ends use their single adjoining piece.
        const Vector3 t = (path[static_cast<size_t>(std::min(r + 1, rows - 1))] - path[static_cast<size_t>(std::max(r - 1, 0))]).normalized();
        // Parallel transport keeps the rings from twisting.
        normal = (normal - t * Vector3::Dot(normal, t)).normalized();
        // When the path turns straight into the old normal, nothing is left after the projection,
        // so a new direction is chosen. This can happen if a tube starts upwards and then runs
        // along z.
        if (normal.sqrMagnitude() < 1e-6f) normal = AnyPerpendicular(t);
        const Vector3 binormal = Vector3::Cross(t, normal).normalized();
        ringNormals.push_back(normal);
        ringBinormals.push_back(binormal);
        for (int s = 0; s <= segments; ++s) {
            const float a = engine::Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 dir = normal * std::cos(a) + binormal * std::sin(a);
            Vertex(m.MultiplyPoint3x4(path[static_cast<size_t>(r)] + dir * radii[static_cast<size_t>(r)]), m.MultiplyVector(dir).normalized(),
                   Vector2(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rows - 1)), color);
        }
        tangent = t;
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r * (segments + 1) + s);
            const uint32_t b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(segments + 1);
            const uint32_t d = c + 1;
            indices_.insert(indices_.end(), {a, b, c, b, d, c});
        }
    }
    // The sign turns the path direction outwards at either end. The stored ring axes are reused so
    // the rim lands on the tube's last ring.
    auto cap = [&](int r, float sign) {
        const Vector3 t = (path[static_cast<size_t>(std::min(r + 1, rows - 1))] - path[static_cast<size_t>(std::max(r - 1, 0))]).normalized() * sign;
        const float radius = radii[static_cast<size_t>(r)];
        if (radius <= 1e-5f) return;
        const uint32_t centre = Vertex(m.MultiplyPoint3x4(path[static_cast<size_t>(r)]), m.MultiplyVector(t).normalized(), Vector2(0.5f, 0.5f), color);
        const uint32_t first = static_cast<uint32_t>(positions_.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = engine::Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 dir = ringNormals[static_cast<size_t>(r)] * std::cos(a) + ringBinormals[static_cast<size_t>(r)] * std::sin(a);
            Vertex(m.MultiplyPoint3x4(path[static_cast<size_t>(r)] + dir * radius), m.MultiplyVector(t).normalized(), Vector2(0.5f, 0.5f), color);
        }
        for (int s = 0; s < segments; ++s) indices_.insert(indices_.end(), {centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s + 1)});
    };
    cap(0, -1.0f);
    cap(rows - 1, 1.0f);
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& size, Color32 color, const engine::Matrix4x4& m) {
    auto box = engine::MeshGen::Box(size);
    // The box is moved to its centre first and transformed by the matrix afterwards, so a rotation
    // swings the centre too.
    Add(*box, m * engine::Matrix4x4::Translate(center), color);
}

// The corners must go round the edge in order, and they are already in the builder's space, as
// there is no matrix. Each side has its own four vertices because a vertex holds one normal; the
// second side reverses the winding so it shows from behind.
void MeshBuilder::AddDoubleQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Color32 color) {
    const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    for (float side : {1.0f, -1.0f}) {
        const uint32_t i0 = Vertex(a, n * side, Vector2(0, 0), color);
        const uint32_t i1 = Vertex(b, n * side, Vector2(0, 1), color);
        const uint32_t i2 = Vertex(c, n * side, Vector2(1, 1), color);
        const uint32_t i3 = Vertex(d, n * side, Vector2(1, 0), color);
        if (side > 0) {
            indices_.insert(indices_.end(), {i0, i1, i2, i0, i2, i3});
        } else {
            indices_.insert(indices_.end(), {i0, i2, i1, i0, i3, i2});
        }
    }
}

// Moves each vertex along its normal by the noise at its old position. Normals are not recomputed,
// so lighting still follows the shape before the move.
void MeshBuilder::Displace(const std::function<float(const Vector3&)>& noise) {
    for (size_t i = 0; i < positions_.size(); ++i) positions_[i] += normals_[i] * noise(positions_[i]);
}

void MeshBuilder::Shade(const std::function<float(const Vector3&, const Vector3&)>& shade) {
    for (size_t i = 0; i < positions_.size(); ++i) {
        // Clamping means shading can only darken and the result fits a byte. Alpha is kept, and
        // repeated passes multiply.
        const float k = engine::Mathf::Clamp01(shade(positions_[i], normals_[i]));
        colors_[i] = Color32(static_cast<uint8_t>(colors_[i].r * k), static_cast<uint8_t>(colors_[i].g * k),
                             static_cast<uint8_t>(colors_[i].b * k), colors_[i].a);
    }
}

// Writes how far each vertex sways into the second UV's x, measured over the height of everything
// added so far. Run it once, after the geometry is complete, since a second run would take its own
// result as input.
void MeshBuilder::WeighSwayByHeight() {
    if (positions_.empty()) return;
    float lo = positions_[0].y, hi = lo;
    for (const Vector3& p : positions_) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    // Keeps a completely flat mesh from dividing by zero; its vertices all get height 0.
    const float span = std::max(hi - lo, 1e-6f);
    for (size_t i = 0; i < positions_.size(); ++i) {
        const float h = (positions_[i].y - lo) / span;
        // An earlier weight adds up to 0.3 on top of the height: halfway up with weight 1 gives
        // 0.7, and at the top 1.1 is clamped to 1.
        uv2_[i].x = engine::Mathf::Clamp01(0.8f * h + 0.3f * uv2_[i].x);
    }
}

void MeshBuilder::Recolor(const std::function<Color32(const Vector3&, Color32)>& paint) {
    for (size_t i = 0; i < positions_.size(); ++i) colors_[i] = paint(positions_[i], colors_[i]);
}

engine::MeshPtr MeshBuilder::Build(const char* name) const {
    auto mesh = engine::Mesh::Create(name);
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUVs(uvs_);
    mesh->SetUV2(uv2_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(indices_);
    // Needs the normals and triangles to be in the mesh already, so it comes after all the
    // setters.
    engine::MeshGen::OrientTriangles(*mesh);
    mesh->RecalculateBounds();
    return mesh;
}

// Goes through Build so the collider gets the same triangle orientation as the visible mesh;
// normals, UVs and colours are dropped.
engine::PhysicsMesh MeshBuilder::ToPhysics() const {
    auto mesh = Build("collider");
    return engine::PhysicsMesh(mesh->vertices(), mesh->triangles());
}

}  // namespace game
