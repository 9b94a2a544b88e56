#pragma once
// 4x4 float matrix, column-major like OpenGL: m[col * 4 + row], so m can be handed to glUniformMatrix4fv
// with transpose = GL_FALSE. Vectors are columns and matrices multiply on the left: (A * B) * v == A * (B * v),
// and TRS(t, r, s) == Translate(t) * Rotate(r) * Scale(s).
//
// Camera convention (left-handed, y up, z forward everywhere, no axis flip):
//   - view space is the camera's own local space: x right, y up, +z the viewing direction;
//     worldToCamera = Inverse(TRS(cameraPosition, cameraRotation, one)) == LookAtView(eye, target, up).
//   - Perspective and Ortho map that view space straight into GL clip space: the near plane (z = near)
//     lands on NDC z = -1, the far plane (z = far) on NDC z = +1, x right and y up unchanged.
//   - GL's NDC is itself left-handed, so nothing is mirrored: a triangle keeps its winding on screen.
//   Clip = Perspective(...) * LookAtView(...) * model.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    constexpr Matrix4x4() = default;
    // Columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    // Element at row, column.
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    // Column-major flat index (0..15).
    constexpr float operator[](int i) const { return m[i]; }
    constexpr float& operator[](int i) { return m[i]; }
    const float* data() const { return m; }

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        m[c * 4] = v.x; m[c * 4 + 1] = v.y; m[c * 4 + 2] = v.z; m[c * 4 + 3] = v.w;
    }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetRow(int r, const Vector4& v) { m[r] = v.x; m[4 + r] = v.y; m[8 + r] = v.z; m[12 + r] = v.w; }
    // Translation part (the last column).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Full product with the perspective divide (w of the result); use for projection matrices.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transforms only: ignores the bottom row.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Directions: the upper 3x3 only, no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    float determinant() const;
    // The zero matrix when singular.
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) r.m[rr * 4 + c] = m[c * 4 + rr];
        return r;
    }
    static constexpr Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
    bool isIdentity() const;

    // Rotation of the upper 3x3 with the scale divided out (valid for TRS matrices).
    Quaternion rotation() const;
    // Lengths of the first three columns: the scale of a TRS matrix (negative scale reads positive).
    Vector3 lossyScale() const;

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    void SetTRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) { *this = TRS(pos, rot, scale); }

    // Vertical field of view in degrees; see the camera convention above.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Box left..right, bottom..top, near..far in view space onto the GL clip cube; see above.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World to view for a camera at eye looking at target: Inverse(TRS(eye, LookRotation(target - eye, up), 1)).
    static Matrix4x4 LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up());
    // The camera's local-to-world pose (the inverse of LookAtView).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up());
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
// Exact element-wise comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
