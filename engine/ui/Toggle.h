#pragma once
// An on/off switch: a click flips isOn and runs onValueChanged(isOn). It draws itself as a pill: the
// target graphic (the track) takes onColor or offColor, the knob slides to the matching end and the
// optional check graphic shows only while on.
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Action<bool> onValueChanged;

    Ref<Graphic> checkGraphic;  // shown while on (may be empty)
    Ref<RectTransform> knob;    // slides between the track's ends (may be empty)
    Color onColor{0.20f, 0.66f, 0.52f, 1};
    Color offColor{0.36f, 0.42f, 0.48f, 1};

    bool isOn() const { return isOn_; }
    // Sets the state; listeners run only when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;
    // As if clicked; ignored when not interactable.
    void Press();
    void OnEnable() override;

private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine
