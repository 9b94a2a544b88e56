/*
 * Builds rotations from angles, axes, bases and directions, reads them back as angles, and blends
 * or measures between two of them. LookRotation builds a basis and hands it to FromBasis, or falls
 * back to FromToRotation when up gives no sideways direction; FromToRotation in turn uses
 * AngleAxis for a half turn. Slerp and Lerp only clamp t before calling their Unclamped forms, and
 * RotateTowards turns a step in degrees into a t for SlerpUnclamped by way of Angle. No state is
 * kept between calls.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Wraps degrees into [0, 360); values that round to 360 as floats read as 0.
float WrapDegrees(double deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next step lifts it to 270.
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    float f = static_cast<float>(deg);
    // An input of -1e-9 becomes 359.999999999 as a double and rounds to 360.0f, which would break
    // the half-open range.
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion stores the sine and cosine of half the turn, hence the 0.5.
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    const Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    const Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    return qy * qx * qz;  // roll, then pitch, then yaw
}

Vector3 Quaternion::eulerAngles() const {
    // Dividing by the length first lets a quaternion that has drifted from unit length still give
    // correct angles. Doubles keep rounding small near the vertical.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n < 1e-12) return Vector3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Elements of R = Ry * Rx * Rz that isolate each angle:
    //   m12 = -sin(pitch); m02, m22 = sin/cos(yaw) * cos(pitch); m10, m11 = sin/cos(roll) * cos(pitch).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qy * qw);
    const double m10 = 2.0 * (qx * qy + qz * qw);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qx * qw);
    const double m20 = 2.0 * (qx * qz - qy * qw);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // The root is never negative, so atan2 yields a pitch of -90 to 90 degrees, and wrapping moves
    // the negative half to 270 and above.
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw, roll;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        roll = 0.0;
        // m02 and m22 fade out with cos(pitch), so yaw has to come from the first column, which is
        // (cos(yaw), 0, -sin(yaw)) once roll is 0. Pitch 90 with yaw 30 and roll 10 reads back as
        // yaw 20, roll 0.
        yaw = std::atan2(-m20, m00);
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * toDeg), WrapDegrees(yaw * toDeg), WrapDegrees(roll * toDeg)};
}

// The axis may have any length: dividing the sine by it normalises the axis in the same step. An
// axis shorter than 1e-6 has no usable direction and gives the identity.
Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    float len = axis.magnitude();
    if (len < 1e-6f) return identity();
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can leave w just outside -1..1, where acos returns NaN.
    float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDeg = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    // This is the sine of the half angle, the factor that scales the stored axis. Near 0 the axis
    // can't be recovered, so both w = 1 and w = -1 (a full turn) report angle 0 about right. A
    // negative w otherwise gives more than 180 degrees: w = -0.5 reads as 240.
    float s = std::sqrt(1.0f - cw * cw);
    if (s < 1e-6f) {
        angleDeg = 0.0f;
        axis = Vector3::right();
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

// Each branch takes one component from a square root and divides by s, which is four times that
// component. The tests choose a component that is well away from 0, so the division stays
// accurate. The identity has trace 3, so s = 4 and w = 1; a half turn about y has trace -1 and
// takes the m11 branch, where s = 4 and y = 1.
Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix columns r, u, f: element (row, col).
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // Absorbs small errors when the columns are not exactly orthonormal.
    return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // The operand order matters: up x forward is right in this convention, and swapping them would
    // mirror the basis.
    Vector3 r = Vector3::Cross(up, f);
    float rl = r.magnitude();
    // The length of r grows with that of up, so the limit is scaled to match and up need not be
    // unit length. The separate zero test catches a zero up, for which the scaled test would
    // compare 0 < 0.
    if (rl == 0.0f || rl < 1e-6f * up.magnitude()) return FromToRotation(Vector3::forward(), f);
    r /= rl;
    // Recomputed because the given up may lean towards f. f and r are perpendicular unit vectors,
    // so u needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    // Turns below about 0.08 degrees count as none.
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite: any axis at right angles will do; prefer one in the horizontal plane.
        Vector3 axis = Vector3::Cross(Vector3::up(), a);
        // Here a is itself vertical, so its cross product with up vanishes.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::right(), a);
        return AngleAxis(180.0f, axis.normalized());
    }
    Vector3 c = Vector3::Cross(a, b);
    // With h as half the angle, the cross product and 1 + d are sin(h) and cos(h) times the same
    // factor, so normalising gives the half-angle form without trigonometry. Forward to right
    // gives (0, 1, 0, 1), a yaw of 90.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

// Dividing the conjugate by the squared length also inverts non-unit quaternions: (0, 0, 0, 2)
// gives w = 0.5. Near zero, the identity is returned.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n < 1e-20f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = Dot(a, b);
    // q and -q are the same rotation, so negating b changes the path but not the end point.
    if (d < 0.0f) {  // the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // sin(theta) nears 0 for close rotations and the division below would lose precision, so plain
    // linear weights take over. The final normalising restores unit length.
    if (d > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(Mathf::Min(d, 1.0f));
        float st = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / st;
        wb = std::sin(t * theta) / st;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // The sign goes into b's weight, the same flip as in SlerpUnclamped. Normalising keeps the arc
    // but not an even turning speed.
    float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t, wb = t * s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q measure 0 apart and limits the result to 180 degrees. The
    // cutoff below reads differences under about 0.16 degrees as 0.
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. A negative step gives a negative t, which
    // needs the unclamped form.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
