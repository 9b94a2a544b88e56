#pragma once
// World boxes of the collider shapes (shared by the collider sources).
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"

namespace engine::collider_bounds {

inline Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The world box of a local box (centre, half size; both in local units) under the transform.
inline Bounds OfBox(const Transform& t, const Vector3& center, const Vector3& half) {
    const Vector3 s = t.lossyScale();
    const Quaternion r = t.rotation();
    const Vector3 h = Abs(Vector3::Scale(half, s));
    const Vector3 ex = Abs(r * Vector3::right()) * h.x + Abs(r * Vector3::up()) * h.y + Abs(r * Vector3::forward()) * h.z;
    return Bounds(t.position() + r * Vector3::Scale(s, center), ex * 2.0f);
}

}  // namespace engine::collider_bounds
