#pragma once
// The shop's fish in its bag: plays the model's default clip at its own speed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

namespace game {

class FishInBagAnimation : public engine::Component {
public:
    std::string bagFishAnim;  // name of the clip playing
    float animationSpeed = 1.0f;
    engine::Ref<engine::Animation> animation;

    void Start() override;
};

}  // namespace game
