#pragma once
// The range gauge of the tank's temperature in whole degrees, on a fixed 14..35 scale, with the
// species' range as given (FishStatisticRange). Shown in the player's unit.
#include "game/aquarium/TankController.h"
#include "game/interaction/FishStatisticRange.h"
#include "game/interaction/InspectedCreature.h"
#include "game/interaction/SliderValueToText.h"

namespace game {

class FishStatisticTemperature : public FishStatisticRange {
public:
    static constexpr float GaugeMin = 14.0f;
    static constexpr float GaugeMax = 35.0f;
    FishStatisticTemperature() {
        minGaugeValue = GaugeMin;
        maxGaugeValue = GaugeMax;
    }
    void SetOpenInspectorFishTemperature(float min, float max) { SetOpenInspector(min, max); }

protected:
    bool IsCount() const override { return false; }
    int TankLimit(const TankController&) const override { return 0; }
    int CurrentValue(const InspectedCreature& fish) const override {
        return static_cast<int>(fish.tank->GetCurrentAquariumTemperature());
    }
    std::string Label(int value) const override {
        return SliderValueToText::TemperatureText(value, SliderValueToText::UseFahrenheit());
    }
    std::string EndLabel(int value) const override {
        return std::to_string(SliderValueToText::UseFahrenheit() ? value * 9 / 5 + 32 : value);
    }
};

}  // namespace game
