/*
 * Checks the 4x4 matrix against quaternion results and hand-worked numbers, from storage layout
 * through transforms, inverses and decomposition to camera projections. Vectors are columns, so in
 * a product the right-hand matrix acts first, and translation sits in the last column. Cameras
 * look along +z and the projections map depth to -1 at the near plane and 1 at the far plane. The
 * poses in kPoses are shared by the tests that build, invert and decompose a TRS matrix.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

// Euler angles are in degrees, as Quaternion::Euler takes them.
struct Pose {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
};

// Keep the scales in new rows positive. A zero scale has no inverse, and two negative scales
// cannot be told from a half turn, so the decomposition test could not get its input back.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 7}, {30, -45, 60}, {2, 3, 0.5f}},
    {{10, -10, 0}, {-80, 170, 5}, {0.1f, 0.1f, 0.1f}},
};

// An element sits at m[row + 4 * column], so (0, 3) is m[12] and column 1 fills m[4] to m[7].
TEST(Matrix4x4Layout, ColumnMajorWithTranslationInTheLastColumn) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(5, 6, 7));
    EXPECT_EQ(t.m[12], 5.0f);
    EXPECT_EQ(t.m[13], 6.0f);
    EXPECT_EQ(t.m[14], 7.0f);
    EXPECT_EQ(t(0, 3), 5.0f);
    EXPECT_EQ(t.GetPosition(), Vector3(5, 6, 7));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());

    Matrix4x4 m;
    m.SetColumn(1, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.m[4], 1.0f);
    EXPECT_EQ(m.m[7], 4.0f);
    EXPECT_EQ(m(2, 1), 3.0f);
    EXPECT_EQ(m.GetColumn(1), Vector4(1, 2, 3, 4));
    // The zeros show that a default-constructed matrix is all zero; starting from identity, the
    // last element would be 1.
    EXPECT_EQ(m.GetRow(3), Vector4(0, 4, 0, 0));
    const Matrix4x4 tr = m.transpose();
    EXPECT_EQ(tr.GetRow(1), Vector4(1, 2, 3, 4));
    m.SetRow(0, Vector4(9, 8, 7, 6));
    EXPECT_EQ(m(0, 3), 6.0f);
}

TEST(Matrix4x4Transform, RotateColumnsAreTheTurnedAxes) {
    // Three different non-zero angles give a matrix that is not symmetric, so returning the
    // transpose, which is the opposite rotation, would fail.
    const Quaternion q = Quaternion::Euler(20, 50, -35);
    const Matrix4x4 r = Matrix4x4::Rotate(q);
    EXPECT_TRUE(Near(r.GetColumn(0).xyz(), q * Vector3::right()));
    EXPECT_TRUE(Near(r.GetColumn(1).xyz(), q * Vector3::up()));
    EXPECT_TRUE(Near(r.GetColumn(2).xyz(), q * Vector3::forward()));
    // A 90 degree yaw: forward goes to right, as with the quaternion.
    EXPECT_TRUE(Near(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)).MultiplyVector(Vector3::forward()), Vector3::right()));
}

TEST(Matrix4x4Transform, TrsScalesThenRotatesThenTranslates) {
    const Vector3 v(0.5f, -2, 3);
    for (const Pose& p : kPoses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.pos, q, p.scale);
        const Vector3 expected = p.pos + q * Vector3::Scale(p.scale, v);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected)) << p.euler;
        // The bottom row of a TRS matrix is 0 0 0 1, so the full version divides by w = 1 and must
        // agree with the 3x4 version. MultiplyVector leaves the translation out.
        EXPECT_TRUE(Near(m.MultiplyPoint(v), expected)) << p.euler;
        EXPECT_TRUE(Near(m.MultiplyVector(v), q * Vector3::Scale(p.scale, v))) << p.euler;
        EXPECT_TRUE(Near(m, Matrix4x4::Translate(p.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale)));
    }
}

TEST(Matrix4x4Transform, InverseUndoesTrs) {
    const Vector3 v(1, -2, 3);
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.pos, Quaternion::Euler(p.euler), p.scale);
        const Matrix4x4 inv = m.inverse();
        // Both orders are checked, as rounding can affect the left and right products differently.
        EXPECT_TRUE(Near(m * inv, Matrix4x4::identity())) << p.euler;
        EXPECT_TRUE(Near(inv * m, Matrix4x4::identity())) << p.euler;
        // The tolerance is looser because undoing the 0.1 scale multiplies rounding errors by 10.
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(v)), v, 1e-3f)) << p.euler;
        // A rotation has determinant 1 and a translation does not change it, so only the scales
        // remain: 2 * 3 * 0.5 = 3 for the third pose.
        EXPECT_NEAR(m.determinant(), p.scale.x * p.scale.y * p.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4Transform, InverseOfAGeneralMatrix) {
    // The constructor takes columns. The bottom row is 0 1 0 2, so an inverse that assumes an
    // affine matrix would fail here.
    Matrix4x4 m(Vector4(2, 0, 1, 0), Vector4(1, 3, 0, 1), Vector4(0, 1, 4, 0), Vector4(1, 0, 0, 2));
    EXPECT_TRUE(Near(m * m.inverse(), Matrix4x4::identity()));
    // Rows [2 1 0 1; 0 3 1 0; 1 0 4 0; 0 1 0 2], expanded along the first column: 2 * 24 + 1 * 1.
    EXPECT_NEAR(m.determinant(), 49.0f, 1e-4f);
}

// The zero matrix is the signal that no inverse exists. Flattening y to 0 loses that coordinate,
// so nothing could restore it.
TEST(Matrix4x4Transform, SingularMatrixInvertsToZero) {
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

// The two matrices are chosen so that order matters: applying a first and then b would send the
// point to (4, 2, 0) instead.
TEST(Matrix4x4Transform, ProductComposesRightToLeft) {
    const Matrix4x4 a = Matrix4x4::TRS(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0), Vector3::one());
    const Matrix4x4 b = Matrix4x4::TRS(Vector3(0, 0, 2), Quaternion::identity(), Vector3(2, 2, 2));
    const Vector3 p(1, 1, 1);
    EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p))));
    // b: (2,2,4); a: yaw turns (2,2,4) into (4,2,-2), then +x.
    EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(p), Vector3(5, 2, -2)));
}

TEST(Matrix4x4Decompose, RotationAndScaleComeBackFromTrs) {
    for (const Pose& p : kPoses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.pos, q, p.scale);
        // The rotation has to come back without the scale, even an uneven one such as (2, 3, 0.5).
        // It is compared as a rotation because q and -q give the same matrix, so the sign of the
        // quaternion cannot be recovered.
        EXPECT_TRUE(SameRotation(m.rotation(), q, 0.05f)) << p.euler;
        EXPECT_TRUE(Near(m.lossyScale(), p.scale)) << p.euler;
        EXPECT_TRUE(Near(m.GetPosition(), p.pos)) << p.euler;
    }
}

TEST(Matrix4x4Camera, PerspectiveMapsTheFrustumOntoTheClipCube) {
    // 90 degrees vertical, twice as wide as high, near 1, far 101; the camera looks along +z.
    const Matrix4x4 proj = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 101.0f);
    struct Case { Vector3 view, ndc; };
    // At 90 degrees the half height equals the depth and the half width is twice that, so (-20,
    // -10, 10) lies on the lower left edge of the frustum. Depth is not linear: a point only 2
    // units away has already reached 0.01, about the middle of the clip range.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, -1}},       // centre of the near plane
        {{0, 0, 101}, {0, 0, 1}},      // centre of the far plane
        {{2, 1, 1}, {1, 1, -1}},       // top right corner of the near plane
        {{-20, -10, 10}, {-1, -1, 0.818f}},  // (102/100 * 10 - 202/100) / 10
        {{0, 0, 2}, {0, 0, 0.01f}},    // (102/100 * 2 - 202/100) / 2
        {{1, 0.5f, 2}, {0.25f, 0.25f, 0.01f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(proj.MultiplyPoint(c.view), c.ndc)) << c.view;
    // Clip w is the view depth, so points behind the camera get a negative w.
    EXPECT_LT((proj * Vector4(Vector3(0, 0, -5), 1.0f)).w, 0.0f);
}

// Depth is linear here, so the middle, (0.5 + 10.5) / 2 = 5.5, maps to 0. In the 800 by 600 box, y
// = 150 is a quarter of the way up, which gives -0.5.
TEST(Matrix4x4Camera, OrthoMapsTheBoxOntoTheClipCube) {
    const Matrix4x4 proj = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    EXPECT_TRUE(Near(proj.MultiplyPoint(Vector3(2, 1, 0.5f)), Vector3(1, 1, -1)));
    EXPECT_TRUE(Near(proj.MultiplyPoint(Vector3(-2, -1, 10.5f)), Vector3(-1, -1, 1)));
    EXPECT_TRUE(Near(proj.MultiplyPoint(Vector3(0, 0, 5.5f)), Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(Matrix4x4::Ortho(0, 800, 0, 600, -1, 1).MultiplyPoint(Vector3(400, 150, 0)), Vector3(0, -0.5f, 0)));
}

TEST(Matrix4x4Camera, LookAtViewPutsTheTargetStraightAhead) {
    // Camera at +x looking back at the origin: its forward is -x and its right is +z.
    const Matrix4x4 view = Matrix4x4::LookAtView(Vector3(5, 0, 0), Vector3::zero());
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(Vector3::zero()), Vector3(0, 0, 5)));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(Vector3(0, 0, 1)), Vector3(1, 0, 5)));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(Vector3(5, 2, 0)), Vector3(0, 2, 0)));
    EXPECT_TRUE(Near(view, Matrix4x4::LookAt(Vector3(5, 0, 0), Vector3::zero()).inverse()));

    // An oblique eye and target repeat the comparison where no axis lines up.
    const Vector3 eye(3, 4, -6), target(-1, 0.5f, 2);
    EXPECT_TRUE(Near(Matrix4x4::LookAtView(eye, target),
                     Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::one()).inverse()));
}

TEST(Matrix4x4Camera, FullPipelineKeepsScreenRightOnTheCamerasRight) {
    const Vector3 eye(0, 2, -10);
    // The view runs first and the projection second. If the two disagreed on handedness, the image
    // would be mirrored or depth reversed, which the sign checks below would show.
    const Matrix4x4 clip = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100) * Matrix4x4::LookAtView(eye, Vector3(0, 2, 0));
    const Vector3 centre = clip.MultiplyPoint(Vector3(0, 2, 0));
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    EXPECT_GT(clip.MultiplyPoint(Vector3(1, 2, 0)).x, 0.0f);   // world right is screen right
    EXPECT_GT(clip.MultiplyPoint(Vector3(0, 3, 0)).y, 0.0f);   // world up is screen up
    EXPECT_LT(clip.MultiplyPoint(Vector3(0, 2, 0)).z, clip.MultiplyPoint(Vector3(0, 2, 50)).z);  // farther is deeper
}

}  // namespace
