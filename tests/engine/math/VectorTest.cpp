/*
 * Checks the vector types against hand-worked values: axis directions, tolerant equality,
 * normalisation cut-offs, angles, movement helpers, conversions and rounding. The tests share no
 * state, so they can run in any order. EXPECT_EQ compares through each type's own operator==, and
 * for Vector3 that forgives tiny float differences. Near is used where a result needs its own
 * tolerance, such as after a division by a length.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;
using mathtest::Near;

namespace {

// Going round the cycle forward, right, up gives the next axis, and swapping the operands flips
// the sign, hence down. The last row is worked by components: (2·6 - 3·5, 3·4 - 1·6, 1·5 - 2·4) =
// (-3, 6, -3).
TEST(Vector3Basics, CrossFollowsTheLeftHandedYUpAxes) {
    struct Case { Vector3 a, b, expected; };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::right(), Vector3::forward(), Vector3::down()},
        {Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(-3, 6, -3)},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.expected));
}

// The cut-off has to fall between the two squared distances below. Tolerant equality is not
// transitive: a chain of neighbours can each compare equal while its ends do not.
TEST(Vector3Basics, EqualityAbsorbsFloatNoiseOnly) {
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1.000005f, 0, 0));  // squared distance 2.5e-11
    EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1.00002f, 0, 0));  // squared distance 4e-10
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.1f));
}

TEST(Vector3Basics, OperatorsAndIndexing) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    EXPECT_EQ(v * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1, 1.5f));
    // The compound operators run in sequence on one vector: (2, 3, 4), then (4, 6, 8), then (4, 6,
    // 7), and finally (2, 3, 3.5).
    v += Vector3(1, 1, 1);
    v *= 2.0f;
    v -= Vector3(0, 0, 1);
    v /= 2.0f;
    EXPECT_EQ(v, Vector3(2, 3, 3.5f));
    // Indexing must return a reference for this write to reach y; x and z have to keep their
    // values.
    v[1] = 9.0f;
    EXPECT_EQ(v[0], 2.0f);
    EXPECT_EQ(v[1], 9.0f);
    EXPECT_EQ(v[2], 3.5f);
}

TEST(Vector3Basics, MagnitudeAndNormalisation) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0)));
    // Too short to have a direction.
    EXPECT_EQ(Vector3(5e-6f, 0, 0).normalized(), Vector3::zero());
    // Four times as long as the vector above, this one still normalises, so the cut-off length
    // lies between 5e-6 and 2e-5.
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right()));
    Vector3 v(0, 0, -7);
    // Normalize changes the vector in place, whereas normalized() returns the result.
    v.Normalize();
    EXPECT_EQ(v, Vector3::back());
}

// Length must not matter, so forward times 5 still gives 0. For (1, 1, 0) against right the cosine
// is 1 / √2, hence 45. A zero vector has no direction and must give 0 rather than NaN.
TEST(Vector3Angles, UnsignedAngleInDegrees) {
    struct Case { Vector3 a, b; float expected; };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90.0f}, {Vector3::forward(), Vector3::back(), 180.0f},
        {Vector3::forward(), Vector3::forward() * 5, 0.0f}, {Vector3(1, 1, 0), Vector3::right(), 45.0f},
        {Vector3::forward(), Vector3::zero(), 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.expected, 1e-3f) << c.a << " " << c.b;
}

// The sign is positive when Cross(from, to) points along the axis: forward × right is up, so that
// turn about up is +90, and swapping the two vectors makes it -90.
TEST(Vector3Angles, SignedAngleIsPositiveForAClockwiseTurnSeenFromAbove) {
    struct Case { Vector3 from, to, axis; float expected; };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90.0f},
        {Vector3::right(), Vector3::forward(), Vector3::up(), -90.0f},
        // A positive pitch about right tips up towards forward (and forward towards down).
        {Vector3::up(), Vector3::forward(), Vector3::right(), 90.0f},
        {Vector3::forward(), Vector3::down(), Vector3::right(), 90.0f},
        {Vector3::forward(), Vector3(1, 0, 1), Vector3::up(), 45.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f) << c.from << " -> " << c.to;
}

TEST(Vector3Angles, SignedAngleAgreesWithAngleAxisRotation) {
    const Vector3 axes[] = {Vector3::up(), Vector3::right(), Vector3::forward(), Vector3(1, 2, -1).normalized()};
    for (const Vector3& axis : axes) {
        // The start vector must be perpendicular to the axis. Otherwise it would sweep a cone, and
        // the angle between start and end would be smaller than the rotation.
        const Vector3 v = Vector3::ProjectOnPlane(Vector3(0.3f, -0.7f, 0.9f), axis).normalized();
        // The angles stay within ±180, since a turn of 190 would be measured as -170.
        for (float angle : {40.0f, -75.0f, 170.0f}) {
            const Vector3 turned = Quaternion::AngleAxis(angle, axis) * v;
            EXPECT_NEAR(Vector3::SignedAngle(v, turned, axis), angle, 1e-2f) << axis << " " << angle;
        }
    }
}

TEST(Vector3Helpers, MovementAndProjection) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // The step of 5 exceeds the distance of about 1.41, so the result is the target itself, with
    // no overshoot.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 1, 0), 5), Vector3(1, 1, 0));
    EXPECT_TRUE(Near(Vector3::Lerp(Vector3::zero(), Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3)));
    // Lerp clamps t = 3 to 1 and stops at the end point; LerpUnclamped below carries on past it.
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(2, 4, 6), 3.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3(2, 4, 6), 1.5f), Vector3(3, 6, 9));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0));
    // Dot is 8 and the squared length of the second vector is 4, so the result is (0, 2, 0) × 2.
    // The length of that vector therefore cancels out.
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0)));
    // Projecting onto a zero vector would divide by a squared length of 0, so zero is expected
    // instead.
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up()), Vector3(3, 0, 5)));
    // v - 2 (v·n) n with v·n = -1 adds (0, 2, 0), which flips the part along the normal.
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(1, 4, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(2, 5, 3));
}

TEST(Vector3Helpers, SmoothDampReachesTheTarget) {
    Vector3 pos(0, 0, 0), vel;
    const Vector3 target(3, -4, 0);
    for (int i = 0; i < 300; ++i) {
        // SmoothDamp keeps its state in vel, so the same variable must be passed on every step.
        // The 300 steps of 0.02 s cover 6 s, thirty times the smoothing time.
        pos = Vector3::SmoothDamp(pos, target, vel, 0.2f, engine::Mathf::Infinity, 0.02f);
        // The target is 5 from the origin (3-4-5), so a greater length means overshoot. ASSERT
        // stops at the first bad step instead of reporting each later one.
        ASSERT_LE((pos - Vector3::zero()).magnitude(), 5.0f + 1e-4f) << "overshoot at step " << i;
    }
    EXPECT_TRUE(Near(pos, target, 1e-3f));
    // A capped speed stretches the approach.
    Vector3 slow, slowVel;
    // 50 steps of 0.02 s at a top speed of 1 can cover at most 1 unit of the 5. The direction
    // check below shows that the cap scales the velocity as a whole; capping each axis would bend
    // the path.
    for (int i = 0; i < 50; ++i) slow = Vector3::SmoothDamp(slow, target, slowVel, 0.2f, 1.0f, 0.02f);
    EXPECT_LE(slow.magnitude(), 1.0f + 1e-3f);
    EXPECT_GT(slow.magnitude(), 0.5f);
    EXPECT_TRUE(Near(slow.normalized(), target.normalized(), 1e-3f));
}

TEST(Vector2Basics, ConvertsToAndFromVector3) {
    const Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(v3, Vector3(1, 2, 0));
    const Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_EQ(v2, Vector2(1, 2));
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector2(3, 4) * Vector2(2, 0.5f), Vector2(6, 2));
    // In 2D a counter-clockwise turn is positive, with y up, and Perpendicular turns the same way.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
}

TEST(Vector4Basics, HomogeneousPointsAndDirections) {
    // A plain Vector3 converts with w = 0, a direction that a matrix's translation leaves alone; a
    // point needs w = 1 given explicitly.
    const Vector4 dir = Vector3(1, 2, 3);
    EXPECT_EQ(dir.w, 0.0f);
    const Vector4 point(Vector3(1, 2, 3), 1.0f);
    EXPECT_EQ(point.w, 1.0f);
    EXPECT_EQ(point.xyz(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1)), 10.0f);
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
    EXPECT_EQ(Vector4::Lerp(Vector4::zero(), Vector4::one(), 0.25f), Vector4(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(IntVectors, RoundingUsesHalfToEven) {
    // Both ties go to the even neighbour, 2 and -2; rounding halves away from zero would give 3
    // and -3.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, -2.5f)), Vector2Int(2, -2));
    // Floor goes towards negative infinity, so -2.5 becomes -3, where a plain cast to int would
    // give -2.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(2.5f, -2.5f)), Vector2Int(2, -3));
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(3.5f, 0.5f, 1.5f)), Vector3Int(4, 0, 2));
    EXPECT_EQ(Vector3Int::CeilToInt(Vector3(0.1f, -0.1f, 2.0f)), Vector3Int(1, 0, 2));
    const Vector3 asFloat = Vector3Int(1, -2, 3);
    EXPECT_EQ(asFloat, Vector3(1, -2, 3));
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4) * 2, Vector2Int(7, 10));
}

}  // namespace
