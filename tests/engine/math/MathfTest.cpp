/*
 * Pins the numeric contract of the engine's scalar helpers: rounding, tolerance comparison,
 * wrapping, angles, interpolation, damping, noise and powers of two. Many tests walk a small table
 * of inputs and hand-worked results, and stream the inputs on failure so that a bad row names
 * itself. EXPECT_EQ is used where the result must match exactly, and EXPECT_FLOAT_EQ or
 * EXPECT_NEAR where rounding may differ in the last digits. The damping tests also depend on
 * state: the velocity variable is passed back into the next call.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

struct RoundCase {
    float in;
    float out;
};
// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it has to
// stay in the same namespace as RoundCase.
std::ostream& operator<<(std::ostream& os, const RoundCase& c) { return os << c.in << " -> " << c.out; }

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

// One table drives three functions, so they cannot drift apart. The cast to int loses nothing
// because every expected value is whole and fits in an int. A result of -0.0 for -0.5 also passes,
// since -0.0 == 0.0.
TEST_P(RoundHalfEvenTest, RoundsToNearestWithHalvesToEven) {
    const RoundCase c = GetParam();
    EXPECT_EQ(Mathf::RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
}

// 2.4999998 and 2.5000002 are the floats next to 2.5, so only an exact half may be treated as a
// tie. At 4194304.5 (2^22 + 0.5) floats are spaced 0.5 apart: adding 0.5 and taking the floor
// would give 4194305, while the even neighbour is 4194304.
INSTANTIATE_TEST_SUITE_P(Table, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{2.5f, 2.0f}, RoundCase{3.5f, 4.0f}, RoundCase{-2.5f, -2.0f},
                                           RoundCase{0.5f, 0.0f}, RoundCase{1.5f, 2.0f}, RoundCase{-0.5f, 0.0f},
                                           RoundCase{-1.5f, -2.0f}, RoundCase{-3.5f, -4.0f},
                                           RoundCase{2.4999998f, 2.0f}, RoundCase{2.5000002f, 3.0f},
                                           RoundCase{-2.5000002f, -3.0f}, RoundCase{0.0f, 0.0f},
                                           RoundCase{7.0f, 7.0f}, RoundCase{-7.49f, -7.0f},
                                           RoundCase{4194304.5f, 4194304.0f}, RoundCase{4194305.5f, 4194306.0f}));

TEST(MathfRounding, FloorAndCeilGoTowardNegativeAndPositiveInfinity) {
    struct Case { float in; int floor; int ceil; };
    // The negative fractions tell floor and ceil apart from a plain cast, which truncates toward
    // zero: -1.5 would become -1 where floor needs -2.
    const Case cases[] = {{1.5f, 1, 2}, {-1.5f, -2, -1}, {-0.5f, -1, 0}, {2.0f, 2, 2}, {-2.0f, -2, -2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
}

// Casting NaN or an out-of-range float to int is undefined behaviour in C++, so these results need
// a range check before the cast. Large values stick at the nearest int limit and NaN becomes 0.
TEST(MathfRounding, OutOfRangeAndNanSaturateInsteadOfWrapping) {
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), 0);
}

TEST(MathfConstants, EpsilonIsTheSmallestPositiveFloat) {
    EXPECT_EQ(Mathf::Epsilon, FLT_TRUE_MIN);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest denormal is a tie between 0 and that denormal, and it rounds to 0.
    // These checks need denormals enabled; a flush-to-zero mode would break them.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

// The rows fit a strict test of |a - b| against the greater of 1e-6 times the larger magnitude and
// 8 * Epsilon. The last row, 1 against -1, catches a comparison that drops the signs.
TEST(MathfApproximately, ToleranceIsRelativeToTheLargerValue) {
    struct Case { float a; float b; bool expected; };
    const Case cases[] = {
        // 1e-6 of 1000001 is just over 1: a difference of 1 passes, 2 does not.
        {1e6f, 1e6f + 1.0f, true},
        {1e6f, 1e6f + 2.0f, false},
        {-1e6f, -1e6f - 1.0f, true},
        // Near 1: 2^-20 (~9.5e-7) is inside, 2^-19 (~1.9e-6) is outside.
        {1.0f, 1.0f + 0x1p-20f, true},
        {1.0f, 1.0f + 0x1p-19f, false},
        // Near zero the floor is 8 denormal steps, exclusive.
        {0.0f, 7.0f * FLT_TRUE_MIN, true},
        {0.0f, 8.0f * FLT_TRUE_MIN, false},
        {0.0f, 1e-30f, false},
        {0.0f, 0.0f, true},
        {0.1f + 0.2f, 0.3f, true},
        {1.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // The swapped call fails if the tolerance is taken from one fixed argument instead of the
        // larger of the two.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a << " (swapped)";
    }
}

// Results lie in [0, length), unlike fmod, which keeps the sign of t. For -370 and 360 the
// quotient floors to -2, so the result is -370 + 720 = 350. An exact multiple such as -5 with
// length 5 gives 0, not 5.
TEST(MathfWrapping, RepeatWrapsNegativesFromTheTop) {
    struct Case { float t; float length; float expected; };
    const Case cases[] = {{-1.0f, 3.0f, 2.0f}, {-0.25f, 1.0f, 0.75f}, {7.0f, 3.0f, 1.0f}, {5.5f, 5.0f, 0.5f},
                          {-5.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 0.0f},   {-370.0f, 360.0f, 350.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t << " % " << c.length;
}

// With length 2 the pattern repeats every 4: t = 3 is on the way back, giving 4 - 3 = 1, and t =
// -1 wraps to 3 and also gives 1.
TEST(MathfWrapping, PingPongBouncesBetweenZeroAndLength) {
    struct Case { float t; float expected; };
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 1.0f}, {4.0f, 0.0f}, {5.0f, 1.0f},
                          {-1.0f, 1.0f}, {2.5f, 1.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, 2.0f), c.expected) << c.t;
}

// The result lies in (-180, 180]. From 10 to 350 the difference 340 exceeds 180, so 360 is taken
// off, leaving -20. An exact half turn comes out as +180 whichever way it was written.
TEST(MathfAngles, DeltaAngleTakesTheShortWayRound) {
    struct Case { float current; float target; float expected; };
    const Case cases[] = {{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
                          {0.0f, -180.0f, 180.0f}, {0.0f, 190.0f, -170.0f}, {0.0f, 540.0f, 180.0f},
                          {1080.0f, 90.0f, 90.0f}, {-45.0f, 45.0f, 90.0f},  {720.0f, -1.0f, -1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
}

TEST(MathfAngles, LerpAngleAndMoveTowardsAngleCrossZero) {
    // The short difference is added to the start angle and the sum is not wrapped: 350 + 20 * 0.5
    // = 360, not 0. Callers have to accept angles outside [0, 360).
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);  // t clamped to 1
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 exceeds the 20 degrees left, so the target comes back as given: 10, not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfInterpolation, LerpClampsAndInverseLerpHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // Descending ends work because both differences change sign: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal ends would divide by zero; the result is defined as 0 even though 7 lies above both.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 4.0f), 6.0f);
    // Zero counts as positive, so Sign cannot be used to detect zero.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
}

TEST(MathfSmoothDamp, ApproachesWithoutOvershootAndSettles) {
    float pos = 0.0f;
    float vel = 0.0f;
    float previous = pos;
    // 300 steps of 0.02 make 6 seconds, twenty times the smooth time of 0.3, which leaves ample
    // time to settle. ASSERT stops at the first bad step.
    for (int i = 0; i < 300; ++i) {
        pos = Mathf::SmoothDamp(pos, 10.0f, vel, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_GE(pos, previous) << "step " << i;
        ASSERT_LE(pos, 10.0f) << "step " << i;
        previous = pos;
    }
    EXPECT_NEAR(pos, 10.0f, 1e-3f);
    EXPECT_NEAR(vel, 0.0f, 1e-2f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheTravel) {
    float pos = 0.0f;
    float vel = 0.0f;
    for (int i = 0; i < 100; ++i) pos = Mathf::SmoothDamp(pos, 100.0f, vel, 0.3f, 2.0f, 0.02f);
    // Two seconds at no more than 2 units per second.
    EXPECT_GT(pos, 3.0f);
    EXPECT_LE(pos, 4.0f + 1e-3f);
}

TEST(MathfSmoothDamp, ZeroFrameTimeLeavesValueAndVelocityAlone) {
    // A paused frame (time scale 0) must not turn the velocity into NaN.
    float vel = 1.5f;
    // Here the value is already on target, so dividing the distance moved by the frame time would
    // be 0 / 0. The second call covers a value still short of its target, with the same velocity
    // variable.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, vel, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(vel, 1.5f);
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 3.0f, vel, 0.3f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(vel, 1.5f);
}

TEST(MathfPerlinNoise, StaysInRangeVariesSmoothlyAndRepeats) {
    // Starting lo at the top and hi at the bottom of the range lets the first sample replace both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = -40; i < 40; ++i) {
        for (int j = -40; j < 40; ++j) {
            const float x = i * 0.173f, y = j * 0.291f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // Continuous: a tiny step moves the value only a little.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 0.01f);
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    }
    // Without these two checks a function that always returned 0.5 would pass everything above.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
}

TEST(MathfPerlinNoise, IsOneHalfOnTheLattice) {
    // Gradient noise vanishes at whole coordinates.
    const float pts[][2] = {{0, 0}, {3, 7}, {-5, 2}, {100, -42}};
    for (const auto& p : pts) EXPECT_FLOAT_EQ(Mathf::PerlinNoise(p[0], p[1]), 0.5f);
}

// Zero needs its own check, because the usual test n & (n - 1) == 0 accepts it. Next keeps an
// exact power and rounds up otherwise. Closest compares distances: 100 is 28 from 128 and 36 from
// 64, while 90 is 26 from 64 and 38 from 128.
TEST(MathfPowers, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(90), 64);
}

}  // namespace
