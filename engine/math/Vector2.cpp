/*
 * Runs 2D damping through the Vector3 version with z at 0, then copies the velocity back to the
 * caller.
 */
#include "engine/math/Vector2.h"

namespace engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    Vector3 v = velocity;
    Vector2 out = Vector3::SmoothDamp(current, target, v, smoothTime, maxSpeed, deltaTime);
    velocity = v;
    return out;
}

}  // namespace engine
