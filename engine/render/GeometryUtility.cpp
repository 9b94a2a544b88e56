#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Clip space keeps -w <= x, y, z <= w; each side is row3 +/- row i (Gribb and Hartmann).
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> out;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(rows[i].x, rows[i].y, rows[i].z);
        const float len = n.magnitude();
        Plane p;
        p.normal = len > 0 ? n / len : Vector3::up();
        p.distance = len > 0 ? rows[i].w / len : 0.0f;
        out[static_cast<size_t>(i)] = p;
    }
    return out;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box corner furthest along the normal; if even that is outside, the whole box is.
        const float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                            std::fabs(p.normal.z) * b.extents.z;
        if (p.GetDistanceToPoint(b.center) + reach < 0) return false;
    }
    return true;
}

}  // namespace engine
