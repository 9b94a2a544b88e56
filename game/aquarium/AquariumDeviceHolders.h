#pragma once
// The three mount points of a tank where bought devices are created: the shop puts a thermometer
// under thermometerHolder, any other temperature device under heaterHolder and a filter under
// filterHolder. Set by the tank template.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class AquariumDeviceHolders : public engine::Component {
public:
    engine::Ref<engine::GameObject> heaterHolder;
    engine::Ref<engine::GameObject> filterHolder;
    engine::Ref<engine::GameObject> thermometerHolder;

    engine::GameObject* HeaterHolder() const { return heaterHolder.get(); }
    engine::GameObject* FilterHolder() const { return filterHolder.get(); }
    engine::GameObject* ThermometerHolder() const { return thermometerHolder.get(); }
};

}  // namespace game
