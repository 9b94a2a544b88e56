/*
 * Provides 2D vector arithmetic as a small value type whose operations return new vectors, apart
 * from the setters, compound assignments and in-place Normalize. Length-based operations build on
 * sqrMagnitude and compare squares where they can, taking a root only when a real length is
 * needed. Equality is approximate, and Lerp clamps t before passing it to LerpUnclamped.
 * SmoothDamp alone carries something from call to call, through a velocity the caller owns.
 */
#pragma once
// Two floats: screen positions, UV coordinates, 2D directions. Converts implicitly to and from Vector3
// (z dropped or set to 0) so 2D values can be passed where positions are expected.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}  // NOLINT: implicit on purpose
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    // There is no range check: an index other than 0 reads y.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors of length 1e-5 or less become zero instead of being scaled up from noise, so callers
    // can't count on a unit result.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float nx, float ny) { x = nx; y = ny; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 to(target.x - current.x, target.y - current.y);
        float sq = to.sqrMagnitude();
        // The zero test prevents a division by zero below. The sign test is needed because
        // squaring would make a negative step look like reach; a negative step moves away from the
        // target instead.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float d = std::sqrt(sq);
        // From (0, 0) towards (3, 4) with a step of 2, d is 5 and the result is (1.2, 1.6).
        return {current.x + to.x / d * maxDistanceDelta, current.y + to.y / d * maxDistanceDelta};
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector2& from, const Vector2& to) {
        // One root of the product replaces a root for each length. If either vector is zero there
        // is no angle, and 0 is returned.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos gives NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Counter-clockwise (x towards y) is positive: SignedAngle(right, up) == +90.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2D cross product: right to up gives 1 * 1 - 0 * 0 = 1, so the
        // angle stays positive.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(const Vector2& d) { return {-d.y, d.x}; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) {
            // sq is above a square here, so it can't be 0. For (3, 4) and a limit of 2.5, f is 0.5
            // and the result is (1.5, 2).
            float f = maxLength / std::sqrt(sq);
            return {v.x * f, v.y * f};
        }
        return v;
    }
    // The normal must be unit length, or the reflected part is scaled wrongly. Direction (1, -1)
    // against normal (0, 1) has f = 2 and gives (1, 1).
    static constexpr Vector2 Reflect(const Vector2& dir, const Vector2& normal) {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y};
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // currentVelocity is read and then overwritten, so the caller must keep the same variable for
    // one motion from call to call.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(const Vector2& a, float s) { return {a.x / s, a.y / s}; }
// Component-wise, as for scaling UVs.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
// Points closer than about 1e-5 count as equal. This is not transitive, so it doesn't suit hashing
// or sorted keys, and a NaN component makes the vectors unequal.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace engine
