#pragma once
// PhysicsWorld internals shared by its sources (registration and stepping, contacts, queries).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PairCache.h"
#include "engine/physics/bullet/QueryTrees.h"
#include "engine/physics/bullet/Slots.h"

namespace engine {

// Which broadphase pairs reach the narrowphase: the usual engine's rule, in one place.
struct PairRule : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The world's dispatcher. Trigger pairs of boxes, spheres and capsules never reach Bullet's narrowphase:
// its near callback (TriggerOverlap.cpp) tests their overlap directly and builds no contact manifold.
struct TriggerDispatcher : btCollisionDispatcher {
    explicit TriggerDispatcher(btCollisionConfiguration* config);
    PhysicsWorld::Impl* impl = nullptr;
};

using physics_internal::Access;

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    // Declaration order is construction order: each piece needs the ones above it.
    btDefaultCollisionConfiguration config;
    TriggerDispatcher dispatcher{&config};
    physics_internal::PairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairRule pairRule;
    physics_internal::QueryTrees queryTrees;

    std::vector<Collider*> colliders;  // every registered collider
    std::vector<Rigidbody*> bodies;
    int lastSyncFrame = -1;

    // ---- registration and stepping (PhysicsWorld.cpp) ----
    Rigidbody* FindBody(const Collider* c) const;
    // Puts a registered collider into Bullet (static, trigger or body child) / takes it out again.
    // Neither touches the contact pairs, so re-attaching keeps what is touching.
    void Attach(Collider* c);
    void Detach(Collider* c);
    void ApplyBodySettings(Rigidbody* b);
    void UpdateMassProps(Rigidbody* b);
    void BodyShapeChanged(Rigidbody* b);
    void WakeAround(const btCollisionObject* o);
    // After something the pair rule reads changed (a body's kind): drops the object's pairs the rule
    // refuses now and makes the ones it accepts now, with what its box overlaps. Pairs that stay keep
    // their contacts; the object keeps its proxy.
    void RefilterPairs(btCollisionObject* o);
    void SyncAll();
    void SyncIfStale();
    void SyncStandalone(Collider* c);
    void SyncBody(Rigidbody* b);
    void WriteBack();

    // ---- contacts and callbacks (Contacts.cpp) ----
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        // Each side's enter went out, so that side is owed an exit.
        bool deliveredA = false, deliveredB = false;
        uint32_t stamp = 0;  // last scan that saw it touching
    };
    enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        uint64_t key;
        Ref<Collider> a, b;
        bool sendA = true, sendB = true;  // exits: the sides owed one
        btVector3 point{0, 0, 0};
        btVector3 normalOnA{0, 1, 0};  // from b towards a
        float separation = 0;
        btVector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };
    std::unordered_map<uint64_t, Pair> pairs;
    std::vector<Event> events;
    uint32_t stamp = 0;
    bool delivering = false;

    // Trigger pairs the near callback found touching during the step, for ScanContacts.
    struct TriggerTouch {
        Collider* a;
        Collider* b;
        float distance;  // below zero: overlapping
    };
    std::vector<TriggerTouch> triggerTouches;

    bool Registered(const Collider* c) const { return Access::Slot(*c).world == &owner; }
    // A contact between a and b seen in this scan (`distance` below zero is penetration): keeps a known
    // pair, or starts a new one on penetration and returns its enter event for the caller to complete.
    Event* Touch(Collider* a, Collider* b, float distance);
    // ---- trigger overlaps (TriggerOverlap.cpp) ----
    // Tests a trigger pair's shapes and records what touches; false when a shape has no direct test
    // (a hull or mesh), and the pair goes through Bullet's narrowphase instead.
    bool TouchTriggers(const btCollisionObject* o0, const btCollisionObject* o1);
    Collider* ResolveContact(const physics_internal::Proxy& p, int index) const;
    btVector3 VelocityBeforeStep(const physics_internal::Proxy& p) const;
    void ScanContacts();
    void QueueExit(uint64_t key, const Pair& p);
    void DropPairs(Collider* c, bool deliverExits);
    void Deliver();

    // ---- queries (Queries.cpp) ----
    // Clips a ray to the world's bounds; false when it cannot hit anything.
    bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& dir,
                    float& length);
    RaycastHit MakeHit(Collider* c, float fraction, const btVector3& normal, int triangle, const Vector3& origin,
                       const Vector3& dir, float length) const;
    btTransform ShapeWorldTransform(const Collider* c) const;
};

}  // namespace engine
