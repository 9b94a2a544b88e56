#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The speed cap limits the length of the remaining step, not each axis.
    const Vector3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
    const Vector3 target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        velocity = zero();
    }
    return output;
}

}  // namespace engine
