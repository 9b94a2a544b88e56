/*
 * Holds the mesh and convex flag behind a mesh collider and derives its world box by transforming
 * each vertex, so rotation and scale are fully accounted for.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

Bounds MeshCollider::ComputeWorldBounds() const {
    const Transform& t = *transform();
    if (!mesh_ || mesh_->vertices.empty()) return Bounds(t.position(), Vector3::zero());
    const Matrix4x4 m = t.localToWorldMatrix();
    // Both corners start at a real vertex; starting at zero would stretch the box to the world
    // origin.
    Vector3 mn = m.MultiplyPoint3x4(mesh_->vertices[0]), mx = mn;
    for (const Vector3& v : mesh_->vertices) {
        const Vector3 w = m.MultiplyPoint3x4(v);
        mn = Vector3::Min(mn, w);
        mx = Vector3::Max(mx, w);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

}  // namespace engine
