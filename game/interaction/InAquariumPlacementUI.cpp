/*
 * Connects the four placement buttons to actions that others subscribe to. Awake wires each button
 * once, and Update repeats an arrow's action on every frame its flag is set.
 */
#include "game/interaction/InAquariumPlacementUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

namespace {
using Slot = engine::Action<> InAquariumPlacementUI::*;

void Bind(InAquariumPlacementUI* ui, engine::Button* button, Slot slot) {
    if (!button) return;
    // The slot is looked up at click time, so handlers attached after Awake still run, and a click
    // with none attached does nothing.
    button->onClick.Add([self = engine::Ref<InAquariumPlacementUI>(ui), slot] {
        if (self && !((*self).*slot).empty()) ((*self).*slot).Invoke();
    });
}
}  // namespace

void InAquariumPlacementUI::Awake() {
    Bind(this, confirmButton.get(), &InAquariumPlacementUI::OnConfirmButtonClicked);
    Bind(this, cancelButton.get(), &InAquariumPlacementUI::OnCancelButtonClicked);
    Bind(this, arrowLeft.get(), &InAquariumPlacementUI::OnLeftArrowClicked);
    Bind(this, arrowRight.get(), &InAquariumPlacementUI::OnRightArrowClicked);
}

void InAquariumPlacementUI::Update() {
    // With both flags set, both arrows fire in the same frame, left first.
    if (isLeftArrowPressed && !OnLeftArrowClicked.empty()) OnLeftArrowClicked.Invoke();
    if (isRightArrowPressed && !OnRightArrowClicked.empty()) OnRightArrowClicked.Invoke();
}

void InAquariumPlacementUI::Show() { gameObject()->SetActive(true); }
void InAquariumPlacementUI::Hide() { gameObject()->SetActive(false); }

}  // namespace game
