#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the interval of t where the ray is inside all three slabs.
    const Vector3 mn = min(), mx = max();
    const Vector3& o = ray.origin();
    const Vector3& d = ray.direction();
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            // Parallel to this slab: inside it or never.
            if (o[axis] < mn[axis] || o[axis] > mx[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (mn[axis] - o[axis]) / d[axis];
        float t1 = (mx[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        if (tNear > tFar) {
            distance = 0.0f;
            return false;
        }
    }
    if (tFar < 0.0f) {  // the box is behind the ray
        distance = 0.0f;
        return false;
    }
    distance = Mathf::Max(tNear, 0.0f);
    return true;
}

}  // namespace engine
