#pragma once
// A collider made of a mesh's triangles. Non-convex (the default) it is the exact surface: rays report
// the triangle index and the texture coordinate of the hit. Convex it is the hull of the vertices (a
// hull of more than 256 points is simplified), can be moved by a dynamic body and reports no triangle.
// A non-convex mesh on a non-kinematic Rigidbody cannot be simulated; it collides as its hull then
// (with a warning) and goes back to triangles while the body is kinematic.
// Ray queries skip back faces of triangle meshes unless Physics::SetQueriesHitBackfaces(true): a ray
// starting inside a closed mesh does not hit it from within (see PhysicsMesh.h for the winding).
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const PhysicsMesh> mesh, bool convex = false)
        : mesh_(std::move(mesh)), convex_(convex) {}

    const std::shared_ptr<const PhysicsMesh>& sharedMesh() const { return mesh_; }
    // The mesh may be shared by many colliders (all panes of a tank share one); it must not change
    // while in use: set a new one instead.
    void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);
    void SetMesh(PhysicsMesh mesh) { SetSharedMesh(std::make_shared<const PhysicsMesh>(std::move(mesh))); }
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    Bounds ComputeWorldBounds() const override;

private:
    std::shared_ptr<const PhysicsMesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
