/*
 * Stores capsule edits, then reports them through ShapeChanged, and computes world bounds as the
 * box around the inner segment, grown by the radius on all sides.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderBounds.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = ClampDirection(axis);
    ShapeChanged();
}

Bounds CapsuleCollider::ComputeWorldBounds() const {
    const Transform& t = *transform();
    const Vector3 s = collider_bounds::Abs(t.lossyScale());
    const int axis = direction_;
    // The modulo picks the two axes across the capsule: for direction 2 they are 0 and 1.
    const float r = std::fabs(radius_) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Height 2 and radius 0.5 at scale 1 leave 0.5; a short capsule clamps to 0, a sphere.
    const float halfSegment = std::max(std::fabs(height_) * s[axis] * 0.5f - r, 0.0f);
    Vector3 local;
    local[axis] = 1.0f;
    const Vector3 along = collider_bounds::Abs(t.rotation() * local) * halfSegment;
    const Vector3 center = t.position() + t.rotation() * Vector3::Scale(t.lossyScale(), center_);
    return Bounds(center, (along + Vector3(r, r, r)) * 2.0f);
}

}  // namespace engine
