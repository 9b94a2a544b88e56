#pragma once
// The physics world of the runtime: one engine::System, created on first use (PhysicsWorld::Get()),
// dropped with the runtime's systems on Runtime::Reset. Colliders and bodies register themselves when they
// become live and leave when they stop being live.
//
// Each fixed step (0.02 s of scaled time, called by the runtime):
//  1. colliders and bodies whose Transform changed are pushed into the world (static colliders and
//     triggers are moved, kinematic bodies follow, dynamic bodies are teleported, changed scales rebuild
//     their shapes); a cheap signature of the transform chain is compared first, then the pose;
//  2. the simulation advances one step;
//  3. every awake dynamic body writes its world pose back to its Transform;
//  4. contacts are compared with the previous step's to find trigger enters and exits and collision
//     enters (a pair enters when it first penetrates and stays until its contact points are gone).
// The callbacks are delivered in AfterFixedStep (after the components' FixedUpdate of that step), never
// while the simulation runs: to every live component on each side's object, and on the side's Rigidbody
// object too when the collider sits on a child. Each pair enters once and exits once.
//
// Disabling, deactivating or destroying a collider that is inside a trigger pair delivers
// OnTriggerExit(that collider) to the other side at once, while the collider still exists; the
// disabled side itself gets nothing. Callbacks may disable, create and destroy anything (destruction is
// deferred by the runtime); pairs already gone by the time their turn comes are skipped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The runtime's world, created and registered with the runtime on first use.
    static PhysicsWorld& Get();
    // The runtime's world, or nullptr when none exists yet.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;
    void AfterFixedStep() override;
    // FixedStep and AfterFixedStep together, for tools and tests that drive physics themselves.
    void Step(float dt);
    void SyncTransforms();

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers() const { return hitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { hitTriggers_ = hit; }
    bool queriesHitBackfaces() const { return hitBackfaces_; }
    void SetQueriesHitBackfaces(bool hit) { hitBackfaces_ = hit; }

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);

    // Counts for tests and diagnostics.
    int colliderCount() const;
    int bodyCount() const;
    int touchingPairCount() const;
    // Pairs the broadphase keeps for the narrowphase (overlapping boxes the pair rule let through).
    int broadphasePairCount() const;
    // Contact manifolds the narrowphase keeps (trigger pairs of boxes, spheres and capsules build none).
    int manifoldCount() const;

    // Called by the components.
    void AddCollider(Collider* c);
    // deliverExits false: leave silently (a collider torn down outside the runtime's lifecycle).
    void RemoveCollider(Collider* c, bool deliverExits = true);
    void RefreshCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    // Mass, drag, gravity, constraints changed.
    void RefreshBodySettings(Rigidbody* b);
    // The kinematic flag changed.
    void RefreshBodyKind(Rigidbody* b);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool hitTriggers_ = true;
    bool hitBackfaces_ = false;
};

}  // namespace engine
