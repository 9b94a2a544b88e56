/*
 * Fixes the rotation conventions of the quaternion class and checks the operations built on them.
 * Hand-worked quarter turns settle the sign and order of the Euler angles first; later tests then
 * use Quaternion::Euler as the expected value for look, from-to and interpolation results. Angles
 * are in degrees, with y up and z forward, and in a product the right operand acts first.
 * Rotations are mostly compared through SameRotation, since q and -q turn every vector alike and a
 * component comparison would reject one of them.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

// Euler angles in degrees, a vector to turn, and where it should end up.
struct TurnCase {
    Vector3 euler;
    Vector3 in;
    Vector3 expected;
};
std::ostream& operator<<(std::ostream& os, const TurnCase& c) {
    return os << "Euler" << c.euler << " * " << c.in << " -> " << c.expected;
}

class EulerTurnTest : public ::testing::TestWithParam<TurnCase> {};

// The comparison needs a tolerance because the sine and cosine of 45 degrees are not exact in
// float, so a quarter turn leaves tiny residues in components that should be 0.
TEST_P(EulerTurnTest, TurnsAxesAsHandComputed) {
    const TurnCase c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.expected)) << "Euler" << c.euler << " * " << c.in;
}

// These rows fix the sign of each axis: positive yaw turns right, positive pitch points the nose
// down and positive roll takes right to up. Opposite handedness would reverse the quarter turns.
// The last row shows that rolling leaves the forward axis alone.
INSTANTIATE_TEST_SUITE_P(
    SingleAxes, EulerTurnTest,
    ::testing::Values(TurnCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
                      TurnCase{{0, 90, 0}, Vector3::right(), Vector3::back()},
                      TurnCase{{0, -90, 0}, Vector3::forward(), Vector3::left()},
                      TurnCase{{0, 180, 0}, Vector3::forward(), Vector3::back()},
                      TurnCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch nose down
                      TurnCase{{90, 0, 0}, Vector3::up(), Vector3::forward()},
                      TurnCase{{-90, 0, 0}, Vector3::forward(), Vector3::up()},
                      TurnCase{{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll
                      TurnCase{{0, 0, 90}, Vector3::up(), Vector3::left()},
                      TurnCase{{0, 0, 90}, Vector3::forward(), Vector3::forward()}));

// Each of these gives a different answer under any other order of application.
INSTANTIATE_TEST_SUITE_P(
    ZThenXThenY, EulerTurnTest,
    ::testing::Values(TurnCase{{90, 90, 0}, Vector3::right(), Vector3::back()},     // x keeps right, y turns it back
                      TurnCase{{0, 90, 90}, Vector3::up(), Vector3::forward()},     // z: up -> left, y: left -> forward
                      TurnCase{{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z: right -> up, x: up -> forward
                      TurnCase{{90, 90, 90}, Vector3::right(), Vector3::right()},   // -> up -> forward -> right
                      TurnCase{{90, 90, 90}, Vector3::forward(), Vector3::down()}));

// Read from right to left, the product is roll, then pitch, then yaw. Both overloads of Euler must
// match it, also for angles beyond 180 such as 300 and 190.
TEST(QuaternionEuler, EqualsYawTimesPitchTimesRoll) {
    const Vector3 angles[] = {{10, 20, 30}, {-45, 130, 75}, {300, -20, 190}};
    for (const Vector3& e : angles) {
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), composed)) << e;
    }
}

TEST(QuaternionEuler, ReadsBackInZeroTo360) {
    struct Case { Vector3 in, out; };
    // Looking straight down, roll is subtracted from yaw: (90, 30, 10) reads back with yaw 30 - 10
    // = 20. Straight up it is added: (270, 30, 10) gives 40.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{-30, 0, 0}, {330, 0, 0}},     {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}},     {{45, 400, -10}, {45, 40, 350}}, {{0, 360, 0}, {0, 0, 0}},
        {{-10, -20, -30}, {350, 340, 330}}, {{89, 45, 10}, {89, 45, 10}},
        // Pitch past 90 reads back as the equivalent rotation with pitch within +-90.
        {{120, 0, 0}, {60, 180, 180}},
        // Straight up or down: yaw and roll share an axis, all of it reads back as yaw.
        {{90, 30, 0}, {90, 30, 0}},     {{90, 30, 10}, {90, 20, 0}},     {{270, 30, 10}, {270, 40, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        // The tolerance is wider than for plain vectors because pitch is hard to recover near 90
        // degrees, where its sine hardly changes.
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << "Euler" << c.in << " read back " << e;
        // 360 itself is excluded. A tiny negative angle plus 360 can round to exactly 360 in
        // float, so the upper bound is checked strictly.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Different triples can describe one rotation, as (120, 0, 0) and (60, 180, 180) do, so
        // what was read back must also rebuild the original.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << c.in;
    }
    EXPECT_NEAR(Quaternion::Euler(-30, 0, 0).eulerAngles().x, 330.0f, 1e-3f);
}

TEST(QuaternionEuler, SetEulerAnglesMatchesEuler) {
    Quaternion q;
    q.SetEulerAngles(Vector3(15, 25, 35));
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(15, 25, 35)));
}

// The axis passed in has length sqrt(2), so AngleAxis has to normalise it; the axis read back has
// unit length.
TEST(QuaternionAxis, AngleAxisRoundTrip) {
    const Quaternion q = Quaternion::AngleAxis(70.0f, Vector3(1, 1, 0));
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
    // The identity has no axis of its own, so a fixed one, right, is returned with angle 0.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
    // A zero axis cannot be normalised; the result is the identity, not NaN.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionLook, LookRotationMatchesHandComputedRotations) {
    struct Case { Vector3 forward, up; Quaternion expected; };
    // A roll of +90 takes up to left, so asking for up to point right needs -90. The direction (0,
    // -1, 1) looks down by 45 degrees, which is positive pitch. A zero forward gives no direction
    // at all and falls back to the identity.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), Quaternion::Euler(0, 90, 0)},
        {Vector3::forward(), Vector3::up(), Quaternion::identity()},
        {Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
        {Vector3::down(), Vector3::forward(), Quaternion::Euler(90, 0, 0)},
        {Vector3::forward(), Vector3::right(), Quaternion::Euler(0, 0, -90)},
        {Vector3(1, 0, 1), Vector3::up(), Quaternion::Euler(0, 45, 0)},
        {Vector3(0, -1, 1), Vector3::up(), Quaternion::Euler(45, 0, 0)},
        {Vector3::zero(), Vector3::up(), Quaternion::identity()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected)) << c.forward << " " << c.up;
    // Leaving out the second argument must give the same result as passing world up.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::right()) == Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionLook, LookRotationPointsForwardAndKeepsUpwards) {
    // None of these directions is vertical, and new ones should not be: looking straight up or
    // down leaves the turned up axis horizontal, so the check for up.y > 0 would fail.
    const Vector3 dirs[] = {{0.3f, 0.4f, -2.0f}, {-5, 1, 0.1f}, {0, 0.2f, 1}, {1, -3, 1}};
    for (const Vector3& d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << d;
        const Vector3 up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, d), 0.0f, 1e-4f) << d;
        EXPECT_GT(up.y, 0.0f) << d;
        // A horizontal right axis means that the camera is not tilted sideways.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f) << "no roll for " << d;
    }
}

// With forward parallel to up, their cross product is zero and gives no right axis. The roll is
// then a free choice, so only the forward direction is checked.
TEST(QuaternionLook, LookingAlongUpStillPointsForward) {
    for (const Vector3& d : {Vector3::up(), Vector3::down() * 3.0f}) {
        const Quaternion q = Quaternion::LookRotation(d, Vector3::up());
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << d;
    }
}

TEST(QuaternionFromTo, TurnsFromOntoTo) {
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()), Quaternion::Euler(90, 0, 0)));
    // Only direction counts: lengths 2 and 5 along the same axis need no turn.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3(2, 0, 0), Vector3(5, 0, 0)), Quaternion::identity());
    // Three pairs point in opposite directions. Their cross product is zero and any perpendicular
    // axis would do, so the loop checks where the vector lands and not which axis was used. The
    // last pair is nearly parallel.
    const Vector3 pairs[][2] = {{{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -2, 0}},
                                {{1, 1, 0}, {-1, -1, 0}}, {{0.2f, -1, 4}, {0.2f, -1, 4.1f}}};
    for (const auto& p : pairs) {
        const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized())) << p[0] << " -> " << p[1];
        // The turn must be no larger than the angle between the vectors, which rules out an extra
        // twist around the target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(p[0], p[1]), 0.05f);
    }
}

TEST(QuaternionInterpolation, SlerpAndLerpGoHalfWayTheShortWay) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // Lerp is compared at the halfway point only, where symmetry makes it agree with Slerp. At a
    // quarter of the way it would give a slightly different angle.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    // Without clamping, t = 2 continues past the end: twice 90 degrees is 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // 270 degrees one way is 90 the other.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
    // -q is the same rotation; interpolation must not take the long way round.
    const Quaternion nb(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Nearly equal rotations take the linear path without dividing by a tiny sine.
    const Quaternion c = Quaternion::Euler(0, 0.01f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0, 0.005f, 0), 1e-3f));
}

// The limit is an angle in degrees: 30 of the 90 are covered in the first call, and 120 stops at
// the target without passing it. In the last call there is no angle left, so scaling the step by
// limit / angle would divide by zero.
TEST(QuaternionInterpolation, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 120), target));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(target, target, 5), target));
}

TEST(QuaternionAlgebra, ProductAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(30, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 60, 0);
    const Vector3 v(0.2f, -1, 3);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    // This shows that the vector and angles can tell the two orders apart; without it the line
    // above could pass for a product with its operands swapped.
    EXPECT_FALSE(Near((a * b) * v, (b * a) * v));
    EXPECT_TRUE(Near(Quaternion::identity() * v, v));
}

TEST(QuaternionAlgebra, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25, -70, 140);
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::identity()));
    // Inverse and conjugate agree only for unit quaternions, which Euler produces.
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q), Quaternion::Conjugate(q)));
}

TEST(QuaternionAlgebra, AngleDotAndEquality) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The yaws differ by 340 one way and 20 the other; the smaller angle counts.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-3f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion nq(-q.x, -q.y, -q.z, -q.w);
    // The angle must be exactly 0, so a dot product that rounds to just below 1 must not show up
    // as a tiny angle.
    EXPECT_EQ(Quaternion::Angle(q, nq), 0.0f);
    EXPECT_TRUE(q == nq);
    // Equality allows for the opposite sign, yet one degree of roll must still count as different.
    EXPECT_TRUE(q != Quaternion::Euler(10, 20, 31));
    EXPECT_FLOAT_EQ(Quaternion::Dot(Quaternion::identity(), Quaternion::identity()), 1.0f);
    // Dividing by the length sqrt(8) gives y = w = 0.7071, the sine and cosine of 45 degrees,
    // which is a yaw of 90.
    Quaternion unnormalised(0, 2, 0, 2);
    unnormalised.Normalize();
    EXPECT_TRUE(SameRotation(unnormalised, Quaternion::Euler(0, 90, 0)));
    // A zero quaternion has no length to divide by and becomes the identity.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

}  // namespace
