/*
 * Spawns a short-lived particle burst at a given transform and plays the feeding sound, which is
 * heard even when no burst could be created.
 */
#include "game/creatures/FoodAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "game/creatures/CreatureSounds.h"

namespace game {

void FoodAnimation::PlayFoodParticle(const engine::Transform* spawnTransform) {
    if (!spawnTransform) return;
    engine::GameObject* burst =
        engine::Runtime::Get().Instantiate(foodParticle, spawnTransform->position(), spawnTransform->rotation());
    if (burst) {
        burst->SetActive(true);
        if (auto* particles = burst->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
        // The delay leaves the flakes time to play out before their object goes.
        engine::Destroy(burst, BurstLifetime);
    }
    CreatureSounds::PlayOneShotInManager("GiveFood");
}

}  // namespace game
