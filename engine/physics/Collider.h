#pragma once
// Base of every collider. A collider takes part in the physics world while it is live (enabled on an
// active object). Without a Rigidbody on its object or above it, it is static: it can be moved through
// its Transform and the world follows at the next step (or query frame), but nothing pushes it. With a
// Rigidbody above it, a solid collider becomes part of that body's shape; a trigger keeps its own volume
// and moves with its Transform.
//
// Triggers report OnTriggerEnter/OnTriggerExit, solid contacts OnCollisionEnter, as with the usual
// engine rule: only pairs where at least one side has a Rigidbody (kinematic is fine) report anything,
// so static scenery inside a tank's trigger volume stays silent; and colliders on two layers told apart
// with Physics::IgnoreLayerCollision never pair at all. See PhysicsWorld.h for when they arrive.
//
// Shape sizes follow the transform's lossyScale (absolute values; mesh colliders also take mirroring).
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
namespace physics_internal {
struct ColliderSlot;
struct Access;
}  // namespace physics_internal

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Switching keeps current contacts: the next step decides whether a pair still touches (a trigger
    // pair turning into a solid one reports a trigger exit, then a collision enter).
    void SetIsTrigger(bool trigger);

    // The nearest live Rigidbody on this object or one of its parents, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; size zero at the object's position while the collider is not live.
    Bounds bounds() const;
    Vector3 ClosestPointOnBounds(const Vector3& p) const { return bounds().ClosestPoint(p); }
    int layer() const;
    // True while the collider is in the physics world with a usable shape (a mesh collider without a
    // valid mesh is live but not in the world).
    bool isInWorld() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Subclasses call this after a shape parameter changed, so the world rebuilds the shape.
    void ShapeChanged();
    // The shape's box in world space, for a live collider.
    virtual Bounds ComputeWorldBounds() const = 0;

private:
    friend struct physics_internal::Access;
    std::unique_ptr<physics_internal::ColliderSlot> slot_;
    bool isTrigger_ = false;
};

}  // namespace engine
