#pragma once
// Assembles procedural meshes for item models: pieces added with a placement matrix, lathes (turned
// profiles), tubes along a path and boxes, each with vertex colours. The triangles are wound like the
// engine's generators (face normal Cross(b - a, c - a) points out).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMesh.h"
#include "engine/render/Mesh.h"

namespace game {

class MeshBuilder {
public:
    // Appends a mesh's triangles transformed by `m`; its vertex colours are multiplied by `tint`
    // (white when the mesh has none).
    void Add(const engine::Mesh& mesh, const engine::Matrix4x4& m, engine::Color32 tint = {255, 255, 255});
    // A solid of revolution about y: profile points (radius, height) from bottom to top.
    void AddLathe(const std::vector<engine::Vector2>& profile, int segments, engine::Color32 color,
                  const engine::Matrix4x4& m = engine::Matrix4x4::identity());
    // A tube along `path` with a radius per point; both ends capped.
    void AddTube(const std::vector<engine::Vector3>& path, const std::vector<float>& radii, int segments,
                 engine::Color32 color, const engine::Matrix4x4& m = engine::Matrix4x4::identity());
    void AddBox(const engine::Vector3& center, const engine::Vector3& size, engine::Color32 color,
                const engine::Matrix4x4& m = engine::Matrix4x4::identity());
    // A double-sided flat quad (both faces real triangles), corners a b c d in order.
    void AddDoubleQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                       const engine::Vector3& d, engine::Color32 color);
    // Pushes every vertex outward along its normal by noise(vertex) (roughens a surface).
    void Displace(const std::function<float(const engine::Vector3&)>& noise);
    // Multiplies vertex colours by shade(vertex).
    void Shade(const std::function<float(const engine::Vector3&, const engine::Vector3&)>& shade);

    // Sway weights (uv2.x) for a whole plant: mostly its height above the lowest point (stems and the
    // leaves on them move together), a little of each piece's own weight (a leaf's tip flutters).
    void WeighSwayByHeight();

    // Replaces vertex colours by paint(vertex, colour).
    void Recolor(const std::function<engine::Color32(const engine::Vector3&, engine::Color32)>& paint);

    bool empty() const { return positions_.empty(); }
    engine::MeshPtr Build(const char* name) const;
    // The same triangles for a collider.
    engine::PhysicsMesh ToPhysics() const;

private:
    uint32_t Vertex(const engine::Vector3& p, const engine::Vector3& n, const engine::Vector2& uv, engine::Color32 c);

    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Vector2> uvs_;
    std::vector<engine::Vector2> uv2_;
    std::vector<engine::Color32> colors_;
    std::vector<uint32_t> indices_;
};

// Small deterministic noise for procedural shapes.
float HashNoise3(const engine::Vector3& p, uint32_t seed);
// Smooth value noise in [-1, 1].
float ValueNoise3(const engine::Vector3& p, uint32_t seed);

}  // namespace game
