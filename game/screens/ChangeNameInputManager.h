#pragma once
// The rename field of the inspector: the item's name label is swapped for a text field while the
// player types a new name; ending the edit shows the label again with the new name, hands the name
// to the inspector (InspectorGuiManager::ChangeNameOfItem, which renames a shown fish and writes
// the name it will be known by into the label), clears the field and saves the game. The save
// keeps the fish's name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class InspectorGuiManager;

class ChangeNameInputManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> nameOfItemLabel;
    engine::Ref<engine::Text> nameOfItemText;  // taken from nameOfItemLabel when created
    engine::Ref<InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::InputField> inputField;  // the field on this object, taken when created

    // Shows the field in place of the label and gives it the focus.
    void StartUseInputField();
    // Bound to the field's end of edit.
    void EndEditingName(const std::string& newName);

    void Awake() override;
    void OnDestroy() override;

private:
    void TakeReferences();
    int endEditListener_ = 0;
};

}  // namespace game
