#pragma once
// The range gauge of fish of the inspected fish's own species in its tank (as the life step counts its
// company), 0 to the tank's limit for them (FishStatisticRange).
#include "game/aquarium/TankController.h"
#include "game/creatures/FishLife.h"
#include "game/creatures/SchoolChild.h"
#include "game/data/AquariumSO.h"
#include "game/interaction/FishStatisticRange.h"
#include "game/interaction/InspectedCreature.h"

namespace game {

class FishStatisticAmount : public FishStatisticRange {
public:
    FishStatisticAmount() { maxGaugeValue = 20.0f; }
    void SetOpenInspectorFishAmount(float min, float max) { SetOpenInspector(min, max); }

protected:
    int TankLimit(const TankController& tank) const override {
        const AquariumSO* size = tank.AquariumSO();
        return size ? size->MaxFishCount() : 0;
    }
    int CurrentValue(const InspectedCreature& fish) const override {
        return FishTankFacts::Of(fish.tank).FishOfSpecies(fish.fish->GetIdNumber());
    }
};

}  // namespace game
