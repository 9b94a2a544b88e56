#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0. The normal is unit length and
// points to the plane's positive side.
#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through inPoint, facing inNormal (normalised).
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // Facing inNormal (normalised) at signed offset d: the origin lies d units on the positive side.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points; normal = Cross(b - a, c - a) normalised.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        normal = inNormal.normalized();
        distance = -Vector3::Dot(normal, inPoint);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
        normal = Vector3::Cross(b - a, c - a).normalized();
        distance = -Vector3::Dot(normal, a);
    }

    Plane flipped() const { return {-normal, -distance}; }
    void Flip() { normal = -normal; distance = -distance; }
    // Moves the plane by translation.
    void Translate(const Vector3& translation) { distance -= Vector3::Dot(normal, translation); }

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const {
        float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

    // Distance along the ray to the plane in enter. True only when the ray hits in front of its origin;
    // a parallel ray gives false with enter 0, a plane behind gives false with a negative enter.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction(), normal);
        const float toPlane = -Vector3::Dot(ray.origin(), normal) - distance;
        if (std::fabs(along) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

}  // namespace engine
