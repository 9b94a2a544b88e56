#pragma once
// A one-line text field. Pressing it (or ActivateInputField) gives it the focus; while focused it
// takes the text typed each frame from the input facility (SDL's text input on desktop): characters
// are added, Backspace removes the last character (a whole UTF-8 character), Return ends the edit.
// Pressing elsewhere, or Escape, also ends it. onEndEdit then gets the text. A blinking caret shows
// the focus; the placeholder shows while the text is empty and the field has no focus.
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Action<const std::string&> onEndEdit;
    Action<const std::string&> onValueChanged;

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 32;  // characters, not bytes; 0: no limit

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) without ending an edit.
    void SetText(std::string text);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;
    void Update() override;

private:
    void Redraw();
    void EndEdit();

    std::string text_;
    bool focused_ = false;
    bool focusedThisFrame_ = false;
    float caretTime_ = 0;
};

}  // namespace engine
