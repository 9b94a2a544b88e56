#pragma once
// Frustum tests: the six planes of a camera's view volume (normals pointing inwards; order left,
// right, bottom, top, near, far) and a box-against-planes test.
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
public:
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // From a world-to-clip matrix (projection * view) in GL clip conventions.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box is inside or crosses the volume (conservative: never false for a visible box).
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
