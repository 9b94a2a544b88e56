/*
 * Stores a sphere's center and radius, reports changes through ShapeChanged and derives the world
 * bounds from the Transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderBounds.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

Bounds SphereCollider::ComputeWorldBounds() const {
    const Transform& t = *transform();
    const Vector3 s = collider_bounds::Abs(t.lossyScale());
    // Scale (1, -3, 2) with radius 0.5 gives r = 1.5, a box 3 wide.
    const float r = std::fabs(radius_) * std::max(s.x, std::max(s.y, s.z));
    return Bounds(t.position() + t.rotation() * Vector3::Scale(t.lossyScale(), center_), Vector3(r, r, r) * 2.0f);
}

}  // namespace engine
