/*
 * Uses the slider as the one source of the heater's temperature. The buttons and SetValue move it
 * without notifying, and Update reads it each frame, then passes the value to the label and to the
 * inspected item's heater. SetValue therefore has to run before the next Update when another
 * heater is shown, or that heater receives the old slider position.
 */
#include "game/interaction/SliderValueToText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/interaction/InspectorGuiManager.h"

namespace game {

bool SliderValueToText::UseFahrenheit() {
    // Without an editor manager the unit is Celsius.
    const AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager;
    return editor && editor->isInchANdFahrenheitEnabled;
}

std::string SliderValueToText::TemperatureText(int celsius, bool fahrenheit) {
    // Multiplying first keeps the integer division useful: 21 °C gives 189 / 5 = 37, plus 32 is 69
    // °F.
    return fahrenheit ? std::to_string(celsius * 9 / 5 + 32) + " °F" : std::to_string(celsius) + " °C";
}

void SliderValueToText::OnEnable() {
    if (!label) label = GetComponent<engine::Text>();
    if (engine::Button* b = previousButton.get()) b->onClick.Add([this] { OnPreviousButtonClicked(); }, this);
    if (engine::Button* b = nextButton.get()) b->onClick.Add([this] { OnNextButtonClicked(); }, this);
}

void SliderValueToText::OnDisable() {
    if (engine::Button* b = previousButton.get()) b->onClick.RemoveOwner(this);
    if (engine::Button* b = nextButton.get()) b->onClick.RemoveOwner(this);
}

void SliderValueToText::Step(int by) {
    // At either end of the range a further step changes nothing.
    if (engine::Slider* s = slider.get())
        s->SetValueWithoutNotify(std::clamp(s->value() + static_cast<float>(by), s->minValue(), s->maxValue()));
}

void SliderValueToText::ShowLabel(int celsius) {
    if (label) label->SetText(TemperatureText(celsius, UseFahrenheit()));
}

void SliderValueToText::SetValue(int value) {
    ShowLabel(value);
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(value));
}

void SliderValueToText::Update() {
    if (!slider) return;
    // The cast drops any fraction, so 23.9 counts as 23.
    const int value = static_cast<int>(slider->value());
    // In the chosen unit every frame, not only when the inspector opens.
    ShowLabel(value);
    InspectorGuiManager* manager = inspectorGuiManager.get();
    InspectItem* shown = manager ? manager->GetCurrentInspectItem() : nullptr;
    if (!shown) return;
    // Inspected items without a heater are passed over.
    if (auto* heater = shown->GetComponent<HeaterManager>()) heater->SetNewHeaterTemperature(value);
}

}  // namespace game
