/*
 * Gives the math tests stream output for vectors and quaternions, and comparisons that return a
 * gtest AssertionResult, so a failed EXPECT_TRUE prints both values instead of just "false".
 */
#pragma once
// Tolerance checks for math types, printed readably when they fail.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The operators sit in the namespace of the types, so argument-dependent lookup finds them from
// inside gtest as well.
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace engine

namespace mathtest {

inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-4f) {
    // Each component is checked by itself, so the tolerance is not a limit on the distance between
    // the points. A NaN component fails.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (tolerance " << tol << ")";
}

// Same rotation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tolDeg = 0.01f) {
    // The dot product of unit quaternions is the cosine of half the angle between them, hence the
    // doubling below: 0.7071 gives 45 degrees, so 90.
    float d = std::fabs(engine::Quaternion::Dot(a.normalized(), b.normalized()));
    // Rounding can push the dot product just above 1, where acos would return NaN, so it is
    // capped.
    float angle = 2.0f * std::acos(std::fmin(d, 1.0f)) * engine::Mathf::Rad2Deg;
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " differ by " << angle << " degrees";
}

inline ::testing::AssertionResult Near(const engine::Matrix4x4& a, const engine::Matrix4x4& b, float tol = 1e-4f) {
    // Stops at the first element that differs; the number printed is its index in the flat array
    // m.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tol)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    }
    return ::testing::AssertionSuccess();
}

}  // namespace mathtest
