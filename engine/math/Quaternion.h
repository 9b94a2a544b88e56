#pragma once
// Rotations. Left-handed, y up, z forward; a positive angle about an axis turns clockwise when looking
// along the axis (so a positive yaw about up turns forward towards right).
// Euler angles are degrees (pitch x, yaw y, roll z) applied roll first, then pitch, then yaw:
// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Unit length; identity for a (nearly) zero quaternion.
    Quaternion normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        return m < 1e-5f ? identity() : Quaternion(x / m, y / m, z / m, w / m);
    }
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    // Degrees.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // Reads back (pitch x, yaw y, roll z), each in [0, 360). Pitch stays within [0, 90] or [270, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e) { *this = Euler(e); }

    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    // Angle in degrees 0..360 and a unit axis; (0, right) for the identity.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Turns forward (0,0,1) onto `forward` with up as close to `up` as possible. Identity for a zero
    // forward; if forward is parallel to up, the shortest turn from forward() is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) { *this = LookRotation(view, up); }
    // The rotation whose matrix has these (orthonormal) columns: where it sends right, up and forward.
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
    // Shortest rotation that turns `from` onto `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

    static constexpr Quaternion Conjugate(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Inverse(const Quaternion& q);
    Quaternion Inverse() const { return Inverse(*this); }

    // Spherical interpolation along the shorter arc; t clamped to 0..1 (Unclamped extrapolates).
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; cheaper than Slerp, t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta (negative turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Angle in degrees (0..180) between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
};

// a * b applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the (unit) quaternion q.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + w t + u x t with u = q.xyz and t = 2 (u x v)
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Same rotation: q and -q compare equal, as both turn every vector the same way.
inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
