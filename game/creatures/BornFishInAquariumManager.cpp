/*
 * Holds one breeding flag per species number, sized in Start from the spawner's template count;
 * without a spawner the list is empty.
 */
#include "game/creatures/BornFishInAquariumManager.h"

#include "engine/core/GameObject.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolController.h"

namespace game {

void BornFishInAquariumManager::Start() {
    const TankController* tank = GetComponent<TankController>();
    const SchoolController* spawner = tank ? tank->GetSchoolController() : GetComponentInChildren<SchoolController>(true);
    CreateFlags(spawner ? spawner->SpeciesTemplateCount() : 0);
}

void BornFishInAquariumManager::SetCanBornFish(int species, bool value) {
    if (species < 0 || static_cast<size_t>(species) >= canBornFishList.size()) return;
    canBornFishList[static_cast<size_t>(species)] = value;
}

// Numbers outside the list read as false, which includes every number while the list has not been
// sized yet.
bool BornFishInAquariumManager::GetCanBornFish(int species) const {
    if (species < 0 || static_cast<size_t>(species) >= canBornFishList.size()) return false;
    return canBornFishList[static_cast<size_t>(species)];
}

}  // namespace game
