#pragma once
// The range gauge of the tank's plants of its water (fresh plants in fresh water, salt plants in salt
// water), 0 to the tank's limit for them (FishStatisticRange).
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/data/AquariumSO.h"
#include "game/data/ItemCategory.h"
#include "game/interaction/FishStatisticRange.h"
#include "game/interaction/InspectedCreature.h"

namespace game {

class FishStatisticPlant : public FishStatisticRange {
public:
    FishStatisticPlant() { maxGaugeValue = 25.0f; }
    void SetOpenInspectorFishPlant(float min, float max) { SetOpenInspector(min, max); }

protected:
    int TankLimit(const TankController& tank) const override {
        const AquariumSO* size = tank.AquariumSO();
        return size ? size->MaxPlantsCount() : 0;
    }
    int CurrentValue(const InspectedCreature& fish) const override {
        const IsAquariumEmpty* contents = fish.tank->IsAquariumEmpty();
        return contents ? contents->GetItemsCount(fish.tank->GetAquariumWaterType() == "F" ? ItemCategory::FreshPlants
                                                                                           : ItemCategory::SaltPlants)
                        : 0;
    }
};

}  // namespace game
