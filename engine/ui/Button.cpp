/*
 * Turns a left click, or a direct Press call, into onClick when the button is active and
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
