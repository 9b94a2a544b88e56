#pragma once
// On a surface such as the tank background: a placed object (not a plant) striking it plays
// "HitBackground" once through this object's own source.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class ItemDropSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
