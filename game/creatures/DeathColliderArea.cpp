/*
 * Deactivates the game object of a collider that enters the trigger and logs it; nothing is
 * destroyed here.
 */
#include "game/creatures/DeathColliderArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

void DeathColliderArea::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    other->gameObject()->SetActive(false);
    engine::Log::Info("Exception object touch death zone");
}

}  // namespace game
