/*
 * Builds a mesh by copying raw arrays and reports why a mesh is unusable; the constructor checks
 * nothing, so a bad index only surfaces when Problem is called.
 */
#include "engine/physics/PhysicsMesh.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

PhysicsMesh::PhysicsMesh(const float* positions, size_t vertexCount, const uint32_t* indices_, size_t indexCount,
                         const float* uvs) {
    vertices.reserve(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i)
        vertices.emplace_back(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]);
    if (uvs) {
        uv.reserve(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) uv.emplace_back(uvs[i * 2], uvs[i * 2 + 1]);
    }
    indices.assign(indices_, indices_ + indexCount);
}

std::string PhysicsMesh::Problem() const {
    if (triangleCount() == 0) return "mesh has no triangles";
    // A trailing partial triangle is left out (triangleCount rounds down), like a renderer would.
    const size_t used = triangleCount() * 3;
    // With 7 indices there are 2 triangles and used is 6, so indices[6] is not checked.
    for (size_t i = 0; i < used; ++i) {
        if (indices[i] >= vertices.size()) {
            return Str("mesh index ", indices[i], " at ", i, " is out of range (", vertices.size(), " vertices)");
        }
    }
    // Vertices that no triangle refers to are checked too, because MeshCollider takes its bounds
    // from the whole list.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return Str("mesh vertex ", i, " is not a finite position");
        }
    }
    return {};
}

}  // namespace engine
