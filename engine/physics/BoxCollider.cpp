/*
 * Stores box edits and reports them through ShapeChanged, and derives the world bounds from half
 * the absolute size, so negative sizes count as positive.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderBounds.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

Bounds BoxCollider::ComputeWorldBounds() const {
    return collider_bounds::OfBox(*transform(), center_, collider_bounds::Abs(size_) * 0.5f);
}

}  // namespace engine
