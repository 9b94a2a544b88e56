#pragma once
// Billboard: every frame the object turns its forward axis toward the active camera.
#include "engine/core/Component.h"

namespace game {

class ObjectLookAtPlayer : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
