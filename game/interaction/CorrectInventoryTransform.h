#pragma once
// A model's pose correction for the shop's preview: an extra turn, an offset, a uniform scale and an
// extra turn of its first child. Read only by the preview.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class CorrectInventoryTransform : public engine::Component {
public:
    engine::Vector3 correctRotation;  // Euler degrees, local axes
    engine::Vector3 correctPosition;
    float correctScale = 0.0f;
    engine::Vector3 correctChildRotation;  // Euler degrees, applied to the first child

    void CorrectTransform(engine::Transform* transformToCorrect) const;
};

}  // namespace game
