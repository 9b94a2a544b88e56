/*
 * Does float arithmetic on three components and builds the geometric helpers on top of it: lengths
 * come from sqrMagnitude, SignedAngle from Angle and Cross, ProjectOnPlane from Project, and Lerp
 * from LerpUnclamped. Most functions return a new value; Normalize, Set, the member Scale and the
 * compound operators change the object itself. SmoothDamp carries state between calls in the
 * caller's velocity variable, so the same variable has to be passed again on the next call.
 */
#pragma once
// Three floats: positions, directions, scales and Euler angles. The world is left-handed with y up and
// z forward; Cross keeps the usual formula, so Cross(forward, right) == up and turning from forward to
// right is a positive turn about up.
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    // No range check: 0 is x, 1 is y, and any other index lands on z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero for vectors too short to have a direction.
    Vector3 normalized() const {
        float m = magnitude();
        // The threshold keeps the division away from zero. A NaN length fails the comparison too
        // and gives the zero vector, so callers that need a direction must handle zero.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    // A neutral start for a running Min: the first finite point replaces all three components.
    // negativeInfinity does the same for Max.
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments matters: swapping them negates the result. Parallel vectors give
    // zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    // t outside 0..1 extrapolates: from x = 0 to x = 10, t = 1.5 gives 15, where Lerp stops at 10.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps along the straight line by maxDistanceDelta. From (0, 0, 0) to (3, 4, 0) with a step
    // of 2 the distance is 5 and the result (1.2, 1.6, 0). A negative step moves away from the
    // target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 to(target.x - current.x, target.y - current.y, target.z - current.z);
        float sq = to.sqrMagnitude();
        // Returning target itself makes arrival exact and avoids dividing by a zero distance. The
        // sign test is needed because squaring would make a step of -5 look like a reach of 5.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float d = std::sqrt(sq);
        return {current.x + to.x / d * maxDistanceDelta, current.y + to.y / d * maxDistanceDelta,
                current.z + to.z / d * maxDistanceDelta};
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One root of the product replaces two separate lengths: (2, 0, 0) and (0, 3, 0) give
        // sqrt(4 * 9) = 6. The inputs need not be unit length.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
        float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(d) * Mathf::Rad2Deg;
    }
    // Angle in degrees, signed by the turn about axis: SignedAngle(forward, right, up) == +90
    // (clockwise seen from above, the same sense as a positive yaw).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // The axis supplies just the sign, so its length does not matter. The size is the full
        // angle between the vectors, not the angle after projecting them onto the plane across the
        // axis.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    constexpr void Scale(const Vector3& s) { x *= s.x; y *= s.y; z *= s.z; }
    // Compares squares, so the root is taken only when v has to be shortened: (3, 4, 0) with a
    // limit of 2.5 is scaled by 0.5 to (1.5, 2, 0). An infinite limit leaves a finite v as it is,
    // which lets SmoothDamp run without a speed cap.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) {
            float f = maxLength / std::sqrt(sq);
            return {v.x * f, v.y * f, v.z * f};
        }
        return v;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return zero();
        // Dividing by the squared length makes a unit onNormal unnecessary: v = (3, 4, 0) on (2,
        // 0, 0) gives 6 / 4 = 1.5 and the result (3, 0, 0).
        float f = Dot(v, onNormal) / sq;
        return {onNormal.x * f, onNormal.y * f, onNormal.z * f};
    }
    // Removes the part of v along the normal. For a nearly zero normal Project returns zero, so v
    // comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // normal must be unit length, as nothing here divides by its length. With dir (1, -1, 0) and
    // normal (0, 1, 0), f is 2 and the result (1, 1, 0); a normal of (0, 2, 0) would give (1, 7,
    // 0).
    static constexpr Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y, f * normal.z + dir.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Spring towards target per component (see Mathf::SmoothDamp); the caller passes the frame time.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Equal when closer than 1e-5 (squared distance below 1e-10), which absorbs float noise.
constexpr bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
// Shares the tolerance of ==, so equality does not chain: x values 0, 0.000008 and 0.000016 match
// their neighbours, yet the first and last differ.
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace engine
