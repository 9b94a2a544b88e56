/*
 * Holds the on/off state and mirrors it in the graphics. A left click goes through Press to
 * SetIsOn, which stores the value, redraws through ShowState and only then notifies, so listeners
 * see the finished state.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void Toggle::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* track = targetGraphic()) track->SetColor(isOn_ ? onColor : offColor);
    if (Graphic* check = checkGraphic.get()) check->gameObject()->SetActive(isOn_);
    if (RectTransform* k = knob.get()) {
        // Anchored at the middle of the track's left (off) or right (on) end, inset by its own half.
        const float x = isOn_ ? 1.0f : 0.0f;
        // Anchor and pivot share the same x, so the offset of 6 is the gap between the knob's edge
        // and the track's end.
        k->SetAnchors({x, 0.5f}, {x, 0.5f});
        k->SetPivot({x, 0.5f});
        k->SetAnchoredPosition({isOn_ ? -6.0f : 6.0f, 0.0f});
    }
}

}  // namespace engine
