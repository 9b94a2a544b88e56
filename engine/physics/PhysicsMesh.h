#pragma once
// Triangle data for mesh colliders: positions, optional per-vertex UVs and three indices per triangle.
// The renderer keeps its own mesh type; a builder that has both fills this one from the same arrays.
// Front faces follow the engine's winding: the face normal is Cross(v1 - v0, v2 - v0), so a triangle
// seen from the side that normal points to appears clockwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;         // empty, or one per vertex
    std::vector<uint32_t> indices;  // three per triangle

    PhysicsMesh() = default;
    PhysicsMesh(std::vector<Vector3> vertices_, std::vector<uint32_t> indices_, std::vector<Vector2> uv_ = {})
        : vertices(std::move(vertices_)), uv(std::move(uv_)), indices(std::move(indices_)) {}
    // From raw arrays: `positions` holds xyz per vertex, `uvs` (may be null) holds uv per vertex.
    PhysicsMesh(const float* positions, size_t vertexCount, const uint32_t* indices_, size_t indexCount,
                const float* uvs = nullptr);

    size_t triangleCount() const { return indices.size() / 3; }
    bool hasUV() const { return !uv.empty() && uv.size() == vertices.size(); }
    // Empty when the mesh can be used; otherwise why not (no triangles, an index out of range).
    std::string Problem() const;
};

}  // namespace engine
