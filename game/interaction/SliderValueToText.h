#pragma once
// The heater panel of the inspector: a slider of whole degrees Celsius with previous and next
// buttons and a label. Every frame the label shows the slider's value in the chosen unit (°C, or
// °F with the unit flag on) and the inspected heater's setting follows the slider.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class InspectorGuiManager;

class SliderValueToText : public engine::Component {
public:
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Slider> slider;
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::Text> label;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The slider and label show `value` degrees Celsius.
    void SetValue(int value);
    void OnPreviousButtonClicked() { Step(-1); }
    void OnNextButtonClicked() { Step(+1); }

    // "24 °C", or with the unit flag "75 °F" (°C × 9 / 5 + 32, truncating).
    static std::string TemperatureText(int celsius, bool fahrenheit);
    static bool UseFahrenheit();

private:
    void Step(int by);
    void ShowLabel(int celsius);
};

}  // namespace game
