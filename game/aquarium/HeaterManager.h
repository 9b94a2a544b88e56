#pragma once
// A heater in a tank. Once switched on (and its InspectItem known) it drives the tank's water toward
// its setting every frame; a heater standing in the tank but not switched on only stops the tank
// from cooling (the tank cools by itself only while it has no heater). The heater's
// EnableInspectorAction switches it on 0.1 s after it stands in its place (bought or loaded); the
// inspector's heater slider shows and changes the setting.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InspectItem;
class TankController;

class HeaterManager : public engine::Component {
public:
    int32_t currentHeaterTemperature = 0;  // the setting, degrees
    engine::Ref<game::InspectItem> inspectItem;
    bool canGiveTemperature = false;

    void Update() override;

    void SetNewHeaterTemperature(int temperature) { currentHeaterTemperature = temperature; }
    int GetHeaterTemperature() const { return currentHeaterTemperature; }
    // Switches the heater on once its InspectItem is found; without one it never switches on.
    void StartGiveTemperature();

private:
    engine::Ref<game::TankController> _aquarium;
    bool _aquariumLookedUp = false;
};

}  // namespace game
