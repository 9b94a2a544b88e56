#pragma once
// A capsule along a local axis (`direction` 0 = x, 1 = y, 2 = z). `height` is the full length including
// both caps; below 2 × radius it is a sphere. The axis scale stretches the height, the larger of the two
// other axis scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vector3& center = {})
        : center_(center), radius_(radius), height_(height), direction_(ClampDirection(direction)) {}

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    Bounds ComputeWorldBounds() const override;

private:
    static int ClampDirection(int d) { return d < 0 ? 0 : (d > 2 ? 2 : d); }
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
