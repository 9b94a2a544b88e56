#include "game/aquarium/HeaterManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/TankController.h"

namespace game {

void HeaterManager::StartGiveTemperature() {
    if (!inspectItem) inspectItem = gameObject()->GetComponentInParent<InspectItem>(true);
    if (!inspectItem) return;
    canGiveTemperature = true;
}

void HeaterManager::Update() {
    if (!canGiveTemperature || !inspectItem) return;
    // The tank is the nearest controller above the heater; remembered after the first lookup.
    if (!_aquariumLookedUp) {
        _aquarium = gameObject()->GetComponentInParent<TankController>(true);
        _aquariumLookedUp = true;
    }
    if (_aquarium) _aquarium->UpdateWaterTemperature(engine::Time::deltaTime(), static_cast<float>(currentHeaterTemperature));
}

}  // namespace game
