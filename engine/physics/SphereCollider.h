#pragma once
// A sphere around `center`; a non-uniform scale uses its largest axis for the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = {}) : center_(center), radius_(radius) {}

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    Bounds ComputeWorldBounds() const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

}  // namespace engine
