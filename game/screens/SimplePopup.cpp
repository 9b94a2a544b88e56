/*
 * Shows one question at a time and runs the action for the player's answer. Show fills the texts,
 * stores both actions and activates the object; OnEnable then connects the buttons, and an answer
 * hides the popup before its action runs.
 */
#include "game/screens/SimplePopup.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// True for an empty string too. The unsigned char parameter matters, since isspace is undefined
// for the negative values that non-ASCII bytes can have as char.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
void SetText(const engine::Ref<engine::Text>& field, const std::string& text) {
    if (engine::Text* t = field.get()) t->SetText(text);
}
}  // namespace

void SimplePopup::Show(const std::string& titleText, const std::string& descText, const std::string& confirmButtonText,
                       PopupAction onConfirmAction, const std::string& cancelButtonText, PopupAction onCancelAction) {
    SetText(titleField, titleText);
    SetText(descField, descText);
    SetText(confirmButtonTextField, confirmButtonText);
    SetText(cancelButtonTextField, cancelButtonText);
    // Replaces the actions of a question still open; those are dropped without being run.
    OnConfirmAction = std::move(onConfirmAction);
    OnCancelAction = std::move(onCancelAction);
    // A blank cancel text gives a popup without a cancel button; the exit button still cancels.
    if (engine::Button* cancel = cancelButton.get()) cancel->gameObject()->SetActive(!IsBlank(cancelButtonText));
    gameObject()->SetActive(true);
}

void SimplePopup::Hide() { gameObject()->SetActive(false); }

bool SimplePopup::IsShown() const { return gameObject()->activeInHierarchy(); }

void SimplePopup::OnConfirm() {
    // The action may open the next question: take it before hiding so the new one survives.
    PopupAction action = std::move(OnConfirmAction);
    OnConfirmAction = nullptr;
    Hide();
    if (action) action();
}

void SimplePopup::OnCancel() {
    PopupAction action = std::move(OnCancelAction);
    OnCancelAction = nullptr;
    Hide();
    if (action) action();
}

void SimplePopup::OnEnable() {
    if (engine::Button* b = confirmButton.get()) b->onClick.Add([this] { OnConfirm(); }, this);
    if (engine::Button* b = cancelButton.get()) b->onClick.Add([this] { OnCancel(); }, this);
    if (engine::Button* b = exitButton.get()) b->onClick.Add([this] { OnCancel(); }, this);
}

void SimplePopup::OnDisable() {
    // Undoes OnEnable; otherwise each reopening would add another handler to the same buttons.
    for (const engine::Ref<engine::Button>& b : {confirmButton, cancelButton, exitButton})
        if (b) b->onClick.RemoveOwner(this);
}

}  // namespace game
