#pragma once
// The HUD's value of the tank on the bench ("{0}$"), its water capacity ("{0}L") and the button
// that sells the whole tank after a question in the shared popup.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AquariumsManager;

class AquariumValueUI : public engine::Component {
public:
    engine::Ref<AquariumsManager> aquariumsManager;
    engine::Ref<engine::Button> sellAquariumButton;
    engine::Ref<engine::Text> limitedResourceLabel;
    engine::Ref<engine::Text> aquariumCapacityLabel;

    // The sell button shows only for a value above 0 with a tank on the bench.
    void UpdateUI(int currentValue, int aquariumCapacity);
    void OnSellButtonClicked();
    void OnSellAquariumConfirmed();

    void OnEnable() override;
    void OnDisable() override;

    // The bench tank's value rounded half to even, 0 without a tank.
    static int BenchTankValue();
};

}  // namespace game
