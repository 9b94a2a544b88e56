#pragma once
// One burst of food flakes where the food enters the tank, with the "GiveFood" sound.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class FoodAnimation : public engine::Component {
public:
    static constexpr float BurstLifetime = 8.0f;  // the burst object is removed after this

    std::string foodParticle = "FoodParticle";  // particle template name

    void PlayFoodParticle(const engine::Transform* spawnTransform);
};

}  // namespace game
