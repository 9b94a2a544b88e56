#pragma once
// Engine <-> Bullet value conversions. Both use the same quaternion and cross-product formulas, so the
// left-handed convention carries over component by component.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_internal {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q).normalized(), ToBt(p));
}

}  // namespace engine::physics_internal
