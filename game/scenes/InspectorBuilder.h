#pragma once
// Builds the inspector: a side window on the right that slides in, with the object's icon and name
// (and a rename button for fish), a creature's level tab on its left edge, the death note, the
// description, the option panels (heater slider, water and diet badges, fish and plant gauges, a
// lamp's colour and power, level and satisfaction) and the sell, move and revive buttons. Hidden
// until an object is tapped.
#include <vector>

#include "engine/math/Color.h"

namespace game {

class InspectorGuiManager;

class InspectorBuilder {
public:
    static constexpr int SortingOrder = 300;
    static constexpr int HeaterMin = 18;  // the heater slider's range, degrees Celsius
    static constexpr int HeaterMax = 32;

    static InspectorGuiManager* Build();
    // The lamp colours the lamp panel offers, by index.
    static std::vector<engine::Color> LampColors();
};

}  // namespace game
