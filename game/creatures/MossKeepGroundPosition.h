#pragma once
// Keeps moss at a fixed height above the object it follows (the soil), leaving x and z alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class MossKeepGroundPosition : public engine::Component {
public:
    engine::Ref<engine::Transform> objectToFollow;
    float yOffset = 0.0f;

    void Update() override;
};

}  // namespace game
