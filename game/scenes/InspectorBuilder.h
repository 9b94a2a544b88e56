#pragma once
// Builds the inspector: a side window on the right that slides in, with the object's icon and name
// (and a rename button for fish), a creature's level tab on its left edge, the death note, the
// description, the option panels (heater slider, water and diet badges, fish and plant gauges,
// level and satisfaction) and the sell, move and revive buttons. Hidden until an object is tapped.
namespace game {

class InspectorGuiManager;

class InspectorBuilder {
public:
    static constexpr int SortingOrder = 300;
    static constexpr int HeaterMin = 18;  // the heater slider's range, degrees Celsius
    static constexpr int HeaterMax = 32;

    static InspectorGuiManager* Build();
};

}  // namespace game
