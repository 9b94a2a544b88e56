#pragma once
// The plant page of the inspector: the tank's temperature against the plant's range on the 14..35
// scale (as FishStatisticTemperature), and one note under it: the death reason of a dead plant,
// "PlantCantGrowMore" while the plant touches the glass or the top of the water, or
// "PlantMaxSizeDescription" at its top level.
#include "engine/core/Ref.h"
#include "game/interaction/FishStatisticRange.h"

namespace engine {
class Text;
}

namespace game {

class PlantStatisticTemperature : public FishStatisticRange {
public:
    static constexpr float GaugeMin = 14.0f;
    static constexpr float GaugeMax = 35.0f;
    engine::Ref<engine::Text> noPlaceToGrowLabel;
    engine::Ref<engine::Text> maxSizeLabel;
    engine::Ref<engine::Text> deadLabel;
    bool noPlaceShown = false;
    bool maxSizeShown = false;
    bool deadShown = false;
    bool isPlantDead = false;

    PlantStatisticTemperature() {
        minGaugeValue = GaugeMin;
        maxGaugeValue = GaugeMax;
    }
    void SetOpenInspectorPlantTemperature(float newPlantMinTemp, float newPlantMaxTemp) {
        SetOpenInspector(newPlantMinTemp, newPlantMaxTemp);
    }

protected:
    bool Follows(const InspectedCreature& creature) const override;
    bool IsCount() const override { return false; }
    int TankLimit(const TankController&) const override { return 0; }
    int CurrentValue(const InspectedCreature& creature) const override;
    std::string Label(int value) const override;
    std::string EndLabel(int value) const override;
    void AfterUpdate(const InspectedCreature& creature) override;
};

}  // namespace game
