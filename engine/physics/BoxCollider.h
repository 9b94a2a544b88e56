#pragma once
// An oriented box: `size` in the object's local units around `center` (local offset).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = {}) : center_(center), size_(size) {}

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);

protected:
    Bounds ComputeWorldBounds() const override;

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
