#pragma once
// What OnCollisionEnter receives: the other side of a new contact, seen from the receiving object.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{};
    Vector3 normal{};  // points from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while penetrating
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    Transform* transform = nullptr;  // the other body's transform, else the other collider's
    GameObject* gameObject = nullptr;
    // Velocity of this side minus the other side just before the step that made the contact.
    Vector3 relativeVelocity{};
    std::vector<ContactPoint> contacts;  // the deepest point first

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
