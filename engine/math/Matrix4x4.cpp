/*
 * Builds, multiplies and inverts 4x4 transforms for column vectors, stored column by column, so
 * the translation sits in m[12] to m[14]. Poses are composed from a rotation whose columns are
 * then scaled, and views are formed from the transposed rotation. The determinant and the inverse
 * share one set of 2x2 minors, computed in double to limit rounding error. Both projections look
 * along +z and map the near and far planes to depths -1 and 1.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// For a column vector the product applies b first and a second, so the operand order matters.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] + a.m[8 + row] * b.m[c * 4 + 2] +
                               a.m[12 + row] * b.m[c * 4 + 3];
        }
    }
    return r;
}

// Compares exactly, with no tolerance, so a computed matrix that differs by one rounding step is
// unequal, and any NaN makes the result false.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // The divide matters for projections; an affine matrix has w 1. A point with w 0 yields
    // infinities or NaN.
    float inv = 1.0f / r.w;
    return {r.x * inv, r.y * inv, r.z * inv};
}

bool Matrix4x4::isIdentity() const { return *this == identity(); }

namespace {

// 2x2 minors of the top two rows (s) and the bottom two rows (c), shared by the determinant and the inverse.
struct Minors {
    // Both arrays list the column pairs as 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] use
    // complementary columns.
    double s[6];
    double c[6];
};

Minors ComputeMinors(const Matrix4x4& m) {
    auto a = [&](int r, int c) { return double(m(r, c)); };
    Minors n;
    n.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return n;
}

double Det(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(Det(ComputeMinors(*this))); }

Matrix4x4 Matrix4x4::inverse() const {
    const Minors n = ComputeMinors(*this);
    const double det = Det(n);
    // A singular or non-finite matrix gives zero() instead of infinities, so callers can test for
    // that result.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    const double k = 1.0 / det;
    const double* s = n.s;
    const double* c = n.c;
    auto a = [&](int r, int col) { return double((*this)(r, col)); };
    Matrix4x4 r;
    // Each value passed in is an adjugate entry, and multiplying by k divides it by the
    // determinant.
    auto set = [&](int row, int col, double v) { r(row, col) = static_cast<float>(v * k); };
    set(0, 0, a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]);
    set(0, 1, -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]);
    set(0, 2, a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]);
    set(0, 3, -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]);
    set(1, 0, -a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]);
    set(1, 1, a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]);
    set(1, 2, -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]);
    set(1, 3, a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]);
    set(2, 0, a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]);
    set(2, 1, -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]);
    set(2, 2, a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]);
    set(2, 3, -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]);
    set(3, 0, -a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]);
    set(3, 1, a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]);
    set(3, 2, -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]);
    set(3, 3, a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]);
    return r;
}

Quaternion Matrix4x4::rotation() const {
    // LookRotation re-orthonormalises, and a mirrored x column (negative scale) still yields a proper rotation.
    return Quaternion::LookRotation(GetColumn(2).xyz(), GetColumn(1).xyz());
}

// Lengths carry no sign, so a scale of -2 on x reads back as 2.
Vector3 Matrix4x4::lossyScale() const {
    return {GetColumn(0).xyz().magnitude(), GetColumn(1).xyz().magnitude(), GetColumn(2).xyz().magnitude()};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 r = identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion. For 90 degrees about z, zz and wz are both 1, so the x column becomes
// (0, 1, 0).
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(1, 0) = xy + wz;
    r(2, 0) = xz - wy;
    r(0, 1) = xy - wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(2, 1) = yz + wx;
    r(0, 2) = xz + wy;
    r(1, 2) = yz - wx;
    r(2, 2) = 1.0f - (xx + yy);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    // Only the diagonal is written, so the result depends on a new matrix starting with zeros.
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    // Scaling whole columns equals multiplying by Scale on the right, so points are scaled,
    // rotated and then moved.
    Matrix4x4 r = Rotate(rot);
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= scale.x;
        r.m[4 + i] *= scale.y;
        r.m[8 + i] *= scale.z;
    }
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two terms are 2 and -3: z 1 gives -1 / 1 = -1 and z 3 gives 3 /
    // 3 = 1.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    r(3, 2) = 1.0f;  // clip w = view z: the camera looks along +z
    return r;
}

// Depth stays linear, as w remains 1. Each pair of limits must differ, since their difference is a
// divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

// Gives the pose that places an object at from, facing to; LookAtView gives the inverse kind, for
// a camera.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // Inverse of a rigid pose: transpose the rotation and rotate the negated eye.
    const Matrix4x4 rot = Rotate(Quaternion::LookRotation(target - eye, up));
    Matrix4x4 r = rot.transpose();
    // r holds only the rotation here; this offset sends the eye to the origin.
    const Vector3 t = r.MultiplyVector(-eye);
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

}  // namespace engine
