#pragma once
// A simulated body. It moves every collider on its object and below it (down to the next Rigidbody).
// Dynamic bodies are moved by the simulation, which writes their world pose back to the Transform after
// every step; setting the Transform of a dynamic body teleports it (velocity kept). Kinematic bodies
// follow their Transform and push dynamic bodies without being pushed. Bodies fall asleep when they rest
// (velocity then reads zero) and wake when touched, pushed or changed.
//
// Setters work at any time, also before the body is live; they take effect when it joins the world.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
namespace physics_internal {
struct BodySlot;
struct Access;
}  // namespace physics_internal

enum class ForceMode {
    Force,           // mass × distance / s², applied over the next step
    Acceleration,    // distance / s², applied over the next step, mass ignored
    Impulse,         // mass × distance / s, changes the velocity at once
    VelocityChange,  // distance / s, changes the velocity at once, mass ignored
};

// Bit flags (combine with |): RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY.
struct RigidbodyConstraints {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t FreezePositionX = 1u << 1;
    static constexpr uint32_t FreezePositionY = 1u << 2;
    static constexpr uint32_t FreezePositionZ = 1u << 3;
    static constexpr uint32_t FreezeRotationX = 1u << 4;
    static constexpr uint32_t FreezeRotationY = 1u << 5;
    static constexpr uint32_t FreezeRotationZ = 1u << 6;
    static constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    // Turning kinematic stops the body; turning dynamic wakes it.
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float mass() const { return mass_; }
    void SetMass(float mass);  // clamped to at least 1e-7
    // Linear and angular drag: each 0.02 s step the velocity (after gravity) is divided by
    // (1 + 0.02 × drag), so 0 means none and a sinking body settles at g / drag (drag 14: 0.7 m/s).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t flags);
    bool freezeRotation() const {
        return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    float speed() const { return velocity().magnitude(); }

    // Ignored on kinematic bodies. Wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    // The simulated pose (the Transform's world pose until the body is in the world).
    Vector3 position() const;
    Quaternion rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_internal::Access;
    friend class PhysicsWorld;
    std::unique_ptr<physics_internal::BodySlot> slot_;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = RigidbodyConstraints::None;
    // Asked for before the body joined the world.
    Vector3 pendingVelocity_{};
    Vector3 pendingAngularVelocity_{};
    bool pendingSleep_ = false;
};

}  // namespace engine
