#pragma once
// Building the Bullet shape of a collider.
#include "engine/math/Vector3.h"
#include "engine/physics/bullet/Slots.h"

namespace engine::physics_internal {

// Builds `c`'s shape for its world scale into slot.shape. A dynamic body needs convex shapes, so a
// non-convex mesh becomes its hull there. False (and logged) when there is nothing usable to build.
bool BuildShape(const Collider& c, const Vector3& scale, bool forDynamicBody, ColliderSlot& slot);
// The collider's local offset (box, sphere and capsule centres; zero for meshes).
Vector3 ShapeCenter(const Collider& c);

}  // namespace engine::physics_internal
