/*
 * Keeps a body's settings in plain fields and passes changes on to the physics world while the
 * slot names one. Velocity, force and sleep calls depend on the slot's Bullet body instead: with
 * one they act on it directly, without one they go to pending fields, which the getters then read.
 * Setters therefore work in any order before the body goes live.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Slots.h"

namespace engine {

using physics_internal::FromBt;
using physics_internal::ToBt;

namespace physics_internal {
BodySlot& Access::Slot(const Rigidbody& b) { return *b.slot_; }
}  // namespace physics_internal

// The slot exists from construction on, so the other methods dereference slot_ without a null
// check; only its world and body can be null.
Rigidbody::Rigidbody() : slot_(std::make_unique<physics_internal::BodySlot>()) {}

Rigidbody::~Rigidbody() {
    // Leaving here keeps the world from holding a pointer to a destroyed body.
    if (slot_->world) slot_->world->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (slot_->world) slot_->world->RemoveBody(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (slot_->world) slot_->world->RefreshBodyKind(this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (slot_->world) slot_->world->RefreshBodySettings(this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps AddForce's division by mass_ away from zero.
    mass_ = std::max(mass, 1e-7f);
    if (slot_->world) slot_->world->RefreshBodySettings(this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (slot_->world) slot_->world->RefreshBodySettings(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (slot_->world) slot_->world->RefreshBodySettings(this);
}

void Rigidbody::SetConstraints(uint32_t flags) {
    // Bits outside FreezeAll are dropped: flags 3 are stored as 2, FreezePositionX alone.
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    if (slot_->world) slot_->world->RefreshBodySettings(this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Only the rotation bits change, so position freezes survive: 116 (FreezePositionY plus all
    // rotations) becomes 4 when unfreezing.
    SetConstraints(freeze ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                          : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

Vector3 Rigidbody::velocity() const {
    return slot_->body ? FromBt(slot_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!slot_->body) {
        pendingVelocity_ = v;
        return;
    }
    // On a live kinematic body the value is dropped, not kept for when it turns dynamic.
    if (isKinematic_) return;
    slot_->body->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so it would stay put without this.
    slot_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return slot_->body ? FromBt(slot_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!slot_->body) {
        pendingAngularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    slot_->body->setAngularVelocity(ToBt(w));
    slot_->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* body = slot_->body.get();
    // An impulse is divided by the mass at the time of the call: 6 at mass 2 adds 3, and a later
    // SetMass does not rescale it.
    if (!body) {
        // Only the instant kinds make sense before the body exists; they become its start velocity.
        if (mode == ForceMode::Impulse) pendingVelocity_ += force / mass_;
        if (mode == ForceMode::VelocityChange) pendingVelocity_ += force;
        return;
    }
    body->activate(true);
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        // Bullet divides force by mass, so multiplying first cancels it: 3 at mass 2 is applied as
        // 6 and accelerates by 3.
        case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // setLinearVelocity ignores the linear factor that applyCentralImpulse applies itself,
            // so it is multiplied in here; an axis with factor 0 gains nothing.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* body = slot_->body.get();
    if (!body) {
        // Unlike in AddForce, Impulse is dropped too: converting it needs the inertia, which is
        // not stored here.
        if (mode == ForceMode::VelocityChange) pendingAngularVelocity_ += torque;
        return;
    }
    body->activate(true);
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Acceleration: body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
}

void Rigidbody::Sleep() {
    btRigidBody* body = slot_->body.get();
    if (!body) {
        pendingSleep_ = true;
        return;
    }
    if (isKinematic_) return;  // kinematic bodies stay awake to push what they touch
    // Cleared so that the body does not resume its old motion when woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    if (!slot_->body) return pendingSleep_;
    return slot_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (!slot_->body) {
        // Cancels an earlier Sleep made before the body existed.
        pendingSleep_ = false;
        return;
    }
    if (!isKinematic_) slot_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    // A Transform moved since the last sync does not show here yet.
    return slot_->body ? FromBt(slot_->body->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return slot_->body ? FromBt(slot_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

}  // namespace engine
