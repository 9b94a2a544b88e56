/*
 * While hitGround is false, Update lowers the parent by a step scaled to frame time, until the
 * height check, the soil trigger or StopMovePlant sets the flag again.
 */
#include "game/creatures/SetPlantToGround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/creatures/CreatureSounds.h"

namespace game {

void SetPlantToGround::Update() {
    if (hitGround) return;
    engine::Transform* target = parentToMove.get();
    if (!target) return;
    engine::Vector3 p = target->position();
    p.y -= SinkSpeed * engine::Time::deltaTime();
    target->SetPosition(p);
    if (p.y <= maxYPositionToReach) hitGround = true;
}

void SetPlantToGround::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("AquariumGround")) return;
    hitGround = true;
    CreatureSounds::PlayOneShotInManager("HitBackground");
}

void SetPlantToGround::StartMovePlant(float maxYPosition) {
    hitGround = false;
    // Passing 666 restarts the sinking towards the height stored earlier, which is -50 if none was
    // given.
    if (maxYPosition != KeepTargetHeight) maxYPositionToReach = maxYPosition;
}

}  // namespace game
