#pragma once
// What a ray query reports about one hit.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{};
    Vector3 normal{};     // unit surface normal facing the ray's origin side
    float distance = 0;  // from the ray origin to point
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    // The rigidbody's transform when the collider belongs to one, else the collider's own: messages
    // sent to "what was hit" go to the body's object.
    Transform* transform = nullptr;
    // Non-convex mesh colliders only; -1 and zero elsewhere.
    int triangleIndex = -1;
    Vector3 barycentricCoordinate{};
    Vector2 textureCoord{};  // the mesh's UVs interpolated at the hit point (zero without UVs)
};
// The pointers stay valid until the end of the frame at least (destruction is deferred); keep a Ref
// to hold on to a hit object for longer.

}  // namespace engine
