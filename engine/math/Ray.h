#pragma once
// A half-line from origin along a unit direction.
#include "engine/math/Vector3.h"

namespace engine {

class Ray {
public:
    constexpr Ray() = default;
    // direction is normalised; a zero direction stays zero.
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    constexpr const Vector3& origin() const { return origin_; }
    constexpr const Vector3& direction() const { return direction_; }
    void SetOrigin(const Vector3& o) { origin_ = o; }
    void SetDirection(const Vector3& d) { direction_ = d.normalized(); }

    // The point `distance` units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_{};
    Vector3 direction_{0, 0, 1};
};

}  // namespace engine
