/*
 * Swaps the name label for the input field and back. StartUseInputField opens the edit, and the
 * field's end-of-edit event, bound once in TakeReferences, leads to EndEditingName, which passes
 * the name on and saves.
 */
#include "game/screens/ChangeNameInputManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/persistence/DesignerSaveManager.h"

namespace game {

void ChangeNameInputManager::Awake() { TakeReferences(); }

// Can run repeatedly: references already set are kept, and a listener id of 0 means not bound yet,
// so the field never gets a second listener.
void ChangeNameInputManager::TakeReferences() {
    if (!nameOfItemText && nameOfItemLabel) nameOfItemText = nameOfItemLabel->GetComponent<engine::Text>();
    if (!inputField) inputField = GetComponent<engine::InputField>();
    if (inputField && endEditListener_ == 0)
        endEditListener_ = inputField->onEndEdit.Add([this](const std::string& name) { EndEditingName(name); });
}

void ChangeNameInputManager::OnDestroy() {
    if (inputField && endEditListener_ != 0) inputField->onEndEdit.Remove(endEditListener_);
}

void ChangeNameInputManager::StartUseInputField() {
    if (!inputField) TakeReferences();
    if (!inputField) return;
    if (nameOfItemLabel) nameOfItemLabel->SetActive(false);
    inputField->gameObject()->SetActive(true);
    inputField->ActivateInputField();
}

void ChangeNameInputManager::EndEditingName(const std::string& newName) {
    if (nameOfItemLabel) nameOfItemLabel->SetActive(true);
    if (nameOfItemText) nameOfItemText->SetText(newName);
    if (inputField) inputField->gameObject()->SetActive(false);
    // Comes after the label got the typed text, because the inspector may write a different final
    // name into it.
    if (InspectorGuiManager* inspector = inspectorGuiManager.get()) inspector->ChangeNameOfItem(newName);
    if (inputField) inputField->SetText("");
    // Saved last, so that the save holds the new name.
    if (DesignerSaveManager* save = DesignerSaveManager::designerSaveManager.get()) save->SaveGameValues();
}

}  // namespace game
