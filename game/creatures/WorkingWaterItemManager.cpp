/*
 * Contact with the water-surface volume drives two matching flags and one permission,
 * useToggleAllowed, which Awake switches off until the item first leaves the volume.
 */
#include "game/creatures/WorkingWaterItemManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/aquarium/EnableInspectorAction.h"
#include "game/aquarium/GrabItem.h"

namespace game {

void WorkingWaterItemManager::Awake() {
    enableInspectorAction = GetComponent<EnableInspectorAction>();
    SetUseToggleEnabled(false);
}

void WorkingWaterItemManager::OnTriggerEnter(engine::Collider* other) {
    // Entering changes nothing for a surface heater: no event, and its permission stays as it was.
    if (!other || !other->CompareTag("FeedFish") || isWaterSurfaceHeater) return;
    isTouchingTopOfWater = true;
    wasTouchingTopOfWater = true;
    if (itemNotInWaterEvent) itemNotInWaterEvent->Raise();
    SetUseToggleEnabled(false);
}

void WorkingWaterItemManager::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("FeedFish")) return;
    isTouchingTopOfWater = false;
    wasTouchingTopOfWater = false;
    const GrabItem* grab = GetComponent<GrabItem>();
    // An item without a GrabItem counts as clean, while a dirty one stays switched off here.
    if (!grab || !grab->IsItemDirty()) SetUseToggleEnabled(true);
}

void WorkingWaterItemManager::SetUseToggleEnabled(bool enabled) { useToggleAllowed = enabled; }

}  // namespace game
