#pragma once
// The range gauge of the tank's decorations (Wood, Rocks, Sculptures, Misc, Reef and Shells), 0 to the
// tank's limit for them (FishStatisticRange).
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/data/AquariumSO.h"
#include "game/data/ItemCategory.h"
#include "game/interaction/FishStatisticRange.h"
#include "game/interaction/InspectedCreature.h"

namespace game {

class FishStatisticDecorations : public FishStatisticRange {
public:
    FishStatisticDecorations() { maxGaugeValue = 25.0f; }
    void SetOpenInspectorFishDecoration(float min, float max) { SetOpenInspector(min, max); }

protected:
    int TankLimit(const TankController& tank) const override {
        const AquariumSO* size = tank.AquariumSO();
        return size ? size->MaxDecorationsCount() : 0;
    }
    int CurrentValue(const InspectedCreature& fish) const override {
        const IsAquariumEmpty* contents = fish.tank->IsAquariumEmpty();
        return contents ? contents->GetTotalDecorationCount() : 0;
    }
};

}  // namespace game
