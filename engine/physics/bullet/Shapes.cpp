/*
 * Builds the Bullet shape for a collider at a given scale and stores it, with the buffers it
 * depends on, in the collider's slot. BuildShape picks the branch by collider type. Scale is baked
 * into the dimensions or vertices rather than set on the shape. Meshes become a convex hull when
 * they are marked convex or sit on a dynamic body, and a triangle mesh otherwise.
 */
#include "engine/physics/bullet/Shapes.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/Convert.h"

namespace engine::physics_internal {
namespace {

// Below this a dimension would make Bullet's margins misbehave; a "flat" box still works as a slab.
constexpr float kMinExtent = 1e-4f;
// Hull shapes grow outwards by their margin; keep it small so rays land close to the real surface.
constexpr float kHullMargin = 0.004f;
// Hulls with more points are simplified: every support query walks all points.
constexpr int kMaxHullPoints = 256;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Largest(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

std::unique_ptr<btCollisionShape> BuildHull(const PhysicsMesh& mesh, const Vector3& scale) {
    std::vector<btVector3> points;
    points.reserve(mesh.vertices.size());
    for (const Vector3& v : mesh.vertices) points.push_back(ToBt(Vector3::Scale(v, scale)));
    // Reads points[0], so the mesh must have at least one vertex. The stride is that of btVector3,
    // which is wider than three scalars.
    auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), static_cast<int>(points.size()),
                                                    static_cast<int>(sizeof(btVector3)));
    hull->optimizeConvexHull();
    if (hull->getNumPoints() > kMaxHullPoints) {
        btShapeHull simplifier(hull.get());
        simplifier.buildHull(0);
        // The new shape copies the points, so the simplifier may go away at the end of the block.
        hull = std::make_unique<btConvexHullShape>(&simplifier.getVertexPointer()->x(), simplifier.numVertices(),
                                                   static_cast<int>(sizeof(btVector3)));
    }
    hull->setMargin(kHullMargin);
    // The cached box includes the margin, so it is recomputed after the margin is set.
    hull->recalcLocalAabb();
    return hull;
}

bool BuildTriangles(const PhysicsMesh& mesh, const Vector3& scale, ShapeStorage& out) {
    out.vertices.reserve(mesh.vertices.size() * 3);
    for (const Vector3& v : mesh.vertices) {
        Vector3 s = Vector3::Scale(v, scale);
        out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
    }
    // A mirroring scale turns every triangle inside out; swap two corners so front faces stay outside.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const size_t triangles = mesh.triangleCount();
    out.indices.resize(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        out.indices[t * 3] = static_cast<int>(mesh.indices[t * 3]);
        out.indices[t * 3 + 1] = static_cast<int>(mesh.indices[t * 3 + (mirrored ? 2 : 1)]);
        out.indices[t * 3 + 2] = static_cast<int>(mesh.indices[t * 3 + (mirrored ? 1 : 2)]);
    }
    // Bullet keeps pointers to these arrays instead of copying them. The vectors must not be
    // resized and must live as long as the shape.
    out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles), out.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true, true);
    out.triangleMesh = true;
    return true;
}

}  // namespace

// The offset is returned unscaled; colliders without a centre of their own, such as meshes, give
// zero.
Vector3 ShapeCenter(const Collider& c) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return box->center();
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return sphere->center();
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) return capsule->center();
    return {};
}

// Returns false when no shape could be made. The scale and the body kind are recorded in the slot
// before that is known.
bool BuildShape(const Collider& c, const Vector3& scale, bool forDynamicBody, ColliderSlot& slot) {
    ShapeStorage& out = slot.shape;
    out.Reset();
    out.scale = scale;
    out.forDynamicBody = forDynamicBody;
    const Vector3 a = Abs(scale);

    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        // Bullet takes half extents: a size of 2 at scale -3 gives 3.
        Vector3 h = Abs(Vector3::Scale(box->size(), a)) * 0.5f;
        out.shape = std::make_unique<btBoxShape>(
            btVector3(std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)));
        return true;
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, -3, 2)
        // becomes 1.5.
        out.shape = std::make_unique<btSphereShape>(std::max(std::fabs(sphere->radius()) * Largest(a), kMinExtent));
        return true;
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        const int axis = capsule->direction();
        const float axisScale = a[axis];
        // The two axes across the capsule, found by wrapping around: for axis 1 they are 2 and 0.
        const float radiusScale = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
        const float r = std::max(std::fabs(capsule->radius()) * radiusScale, kMinExtent);
        // The collider's height includes both caps, Bullet's only the part between them: height 2
        // with radius 0.5 leaves 1. A height below the diameter gives 0, which is a sphere.
        const float cylinder = std::max(std::fabs(capsule->height()) * axisScale - 2 * r, 0.0f);
        if (axis == 0) {
            out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        } else if (axis == 2) {
            out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        } else {
            out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        }
        return true;
    }
    if (auto* meshCollider = dynamic_cast<const MeshCollider*>(&c)) {
        const auto& mesh = meshCollider->sharedMesh();
        if (!mesh) {
            Log::Warning(Str("MeshCollider on '", c.name(), "' has no mesh"));
            return false;
        }
        if (std::string problem = mesh->Problem(); !problem.empty()) {
            Log::Error(Str("MeshCollider on '", c.name(), "': ", problem));
            return false;
        }
        if (meshCollider->convex() || forDynamicBody) {
            // The flag lives in the slot, so rebuilding the shape does not repeat the warning.
            if (!meshCollider->convex() && !slot.warnedHull) {
                slot.warnedHull = true;
                Log::Warning(Str("MeshCollider on '", c.name(),
                                 "' is not convex but its Rigidbody is not kinematic; it collides as its hull"));
            }
            out.shape = BuildHull(*mesh, scale);
            return true;
        }
        return BuildTriangles(*mesh, scale, out);
    }
    return false;
}

}  // namespace engine::physics_internal
