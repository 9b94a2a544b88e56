#pragma once
// A pressable widget: onClick runs its listeners when a press and release land on it while it is
// interactable. Listeners: button->onClick.Add([] { ... }).
#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Action<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // As if clicked (keyboard shortcuts, tests); ignored when not interactable.
    void Press();
};

}  // namespace engine
