#pragma once
// Bullet-side state of colliders and bodies. Only the physics facility's own sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace engine::physics_internal {

enum class ProxyKind : uint8_t { Solid, Trigger, Body };

// The user pointer of every Bullet object we create.
struct Proxy {
    ProxyKind kind = ProxyKind::Solid;
    Collider* collider = nullptr;  // Solid and Trigger: the collider itself
    Rigidbody* body = nullptr;     // Body: itself; Trigger: the body it moves with, if any
    bool dynamic = false;          // Body: simulated, not kinematic
    bool hollow = false;           // Body: no solid collider of its own yet, nothing to touch
};

// A built shape and the buffers it points into.
struct ShapeStorage {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> vertices;  // mesh positions with the scale baked in, xyz per vertex
    std::vector<int> indices;        // as Bullet reads them (winding swapped for mirrored scales)
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    bool triangleMesh = false;
    Vector3 scale{1, 1, 1};  // the lossyScale it was built for
    bool forDynamicBody = false;

    void Reset() {
        shape.reset();
        meshInterface.reset();
        vertices.clear();
        indices.clear();
        triangleMesh = false;
    }
};

// What the world last saw of a Transform: a signature of the whole parent chain (cheap to recompute),
// then the world pose read when the signature moved.
struct PoseCache {
    uint64_t signature = 0;
    uint64_t parents = 0;  // the chain's identities only: changes when the object is re-parented
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
};

struct ColliderSlot {
    PhysicsWorld* world = nullptr;  // set while registered
    size_t listIndex = 0;           // in the world's collider list
    ShapeStorage shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
    Proxy proxy;
    Rigidbody* body = nullptr;  // the body a solid child belongs to, or a trigger moves with
    int childIndex = -1;        // in the body's compound while a solid child
    PoseCache pose;
    bool warnedHull = false;  // the "collides as its hull" warning went out once
};

struct BodySlot {
    PhysicsWorld* world = nullptr;
    size_t listIndex = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Proxy proxy;
    std::vector<Collider*> children;  // same order as the compound's children
    PoseCache pose;
    btVector3 velocityBeforeStep{0, 0, 0};
    bool activeBeforeStep = false;
};

// The components keep their slots private; the facility reaches them through here.
struct Access {
    static ColliderSlot& Slot(const Collider& c);
    static BodySlot& Slot(const Rigidbody& b);
};

// A hash of (transform, version) along the parent chain: any change of a local pose on the way up, or a
// different parent, changes it.
uint64_t ChainSignature(const Transform* t);
uint64_t ParentChain(const Transform* t);

inline uint64_t PairKey(int a, int b) {
    uint32_t lo = static_cast<uint32_t>(a < b ? a : b), hi = static_cast<uint32_t>(a < b ? b : a);
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

}  // namespace engine::physics_internal
