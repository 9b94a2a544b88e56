/*
 * Connects a collider's lifecycle to the physics world: enabling adds it, disabling or destroying
 * removes it, and shape edits in between request a refresh. The slot's world pointer decides the
 * path, so edits made outside the world just change the fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Slots.h"

namespace engine {

namespace physics_internal {
ColliderSlot& Access::Slot(const Collider& c) { return *c.slot_; }
}  // namespace physics_internal

Collider::Collider() : slot_(std::make_unique<physics_internal::ColliderSlot>()) {}

Collider::~Collider() {
    // Normally gone already (OnDisable); a collider torn down any other way leaves without callbacks,
    // as it is half destroyed by now.
    if (slot_->world) slot_->world->RemoveCollider(this, false);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (slot_->world) slot_->world->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not trigger a refresh.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (slot_->world) slot_->world->RefreshCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Inside the world the recorded body is returned. Otherwise the walk starts at this object and
    // climbs, passing over disabled bodies.
    if (slot_->world) return slot_->body;
    for (const Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds(transform()->position(), Vector3::zero());
    return ComputeWorldBounds();
}

int Collider::layer() const { return gameObject()->layer(); }

// Having a world is not enough; the slot must also hold its own object or a child index.
bool Collider::isInWorld() const { return slot_->world && (slot_->object || slot_->childIndex >= 0); }

}  // namespace engine
