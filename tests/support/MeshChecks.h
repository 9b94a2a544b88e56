#pragma once
// Checks every procedural mesh must pass, for the engine's generators and the game's own: valid,
// unit normals, no triangle wound against its normals (it would be culled), few degenerate
// triangles, bounds that hold every vertex; and, for solid shapes, closed (every edge shared by an
// even number of triangles, so no hole shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/Mesh.h"

namespace aqtest {

inline void ExpectWellFormedMesh(const engine::Mesh& m) {
    using engine::Vector3;
    std::string why;
    ASSERT_TRUE(m.IsValid(&why)) << m.name() << ": " << why;
    ASSERT_GT(m.vertexCount(), 0) << m.name();
    ASSERT_EQ(m.normals().size(), m.vertices().size()) << m.name();
    ASSERT_EQ(m.uv().size(), m.vertices().size()) << m.name();
    const auto tris = m.triangles();
    ASSERT_GE(tris.size(), 3u) << m.name();
    ASSERT_EQ(tris.size() % 3, 0u) << m.name();
    for (const Vector3& n : m.normals()) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f) << m.name();
    const auto& v = m.vertices();
    const auto& n = m.normals();
    int disagree = 0, degenerate = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
        if (face.sqrMagnitude() < 1e-14f) {
            ++degenerate;
            continue;
        }
        if (Vector3::Dot(face, n[tris[i]] + n[tris[i + 1]] + n[tris[i + 2]]) < 0) ++disagree;
    }
    EXPECT_EQ(disagree, 0) << m.name() << ": triangles wound against their normals would be culled";
    EXPECT_LT(degenerate, static_cast<int>(tris.size() / 3 / 10) + 1) << m.name();
    engine::Bounds b = m.bounds();
    b.Expand(1e-4f);
    for (const Vector3& p : v) ASSERT_TRUE(b.Contains(p)) << m.name();
    EXPECT_GT(m.bounds().size().sqrMagnitude(), 0.0f) << m.name();
}

// Edges (by welded position) used by an odd number of triangles: the rims of holes. A closed surface
// has none; pieces that cross each other (a fin through a body) still pair their own edges.
inline int OpenEdges(const engine::Mesh& m) {
    using Key = std::tuple<long, long, long>;
    auto key = [](const engine::Vector3& p) {
        return Key(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
    };
    std::map<std::pair<Key, Key>, int> edges;
    const auto tris = m.triangles();
    const auto& v = m.vertices();
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = key(v[tris[i + e]]), b = key(v[tris[i + (e + 1) % 3]]);
            if (a == b) continue;
            if (b < a) std::swap(a, b);
            ++edges[{a, b}];
        }
    return static_cast<int>(std::count_if(edges.begin(), edges.end(), [](const auto& e) { return e.second % 2 != 0; }));
}

}  // namespace aqtest
