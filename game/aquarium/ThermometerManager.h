#pragma once
// A thermometer in a tank: the tank controller writes the truncated water temperature into it every
// frame; its model shows the reading.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class ThermometerManager : public engine::Component {
public:
    int32_t currentTemperature = 0;

    void SetThermometrTemperature(int temperature) { currentTemperature = temperature; }
    int GetCurrentWaterTemperature() const { return currentTemperature; }
};

}  // namespace game
