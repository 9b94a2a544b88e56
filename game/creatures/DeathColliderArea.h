#pragma once
// A trigger volume below the scene: whatever falls into it is switched off, so a lost object stops
// falling for ever.
#include "engine/core/Component.h"

namespace game {

class DeathColliderArea : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
