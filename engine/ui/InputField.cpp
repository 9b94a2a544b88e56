/*
 * Edits one line of UTF-8 text while the field has the focus. ActivateInputField takes the focus
 * and the event system's selection; Update then ends the edit if the selection has moved, or else
 * applies the frame's typed characters. Redraw must follow each change of text or focus, since it
 * alone writes the shown text, the caret and the placeholder's visibility. Setting the text from
 * code raises no event; typing raises onValueChanged and finishing raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Bytes of the last UTF-8 character of a valid string.
size_t LastCharacterStart(const std::string& s) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte and returns its index. For
    // "aé", three bytes long, it passes the last byte and stops at 1; an empty string gives 0.
    size_t i = s.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    return i;
}
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void InputField::SetText(std::string text) {
    text_.clear();
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = Utf8::Next(text, pos);
        // Whole characters are counted, so the cut never falls inside a multi-byte one.
        if (characterLimit > 0 && CharacterCount(text_) >= static_cast<size_t>(characterLimit)) break;
        Utf8::Append(text_, c);
    }
    Redraw();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Text typed in the frame that gave the focus (the tap itself) is not the player's.
    focusedThisFrame_ = true;
    // Restarting at zero shows the caret at once for its first half second.
    caretTime_ = 0;
    // Update ends the edit when another object is selected, so the selection has to move here
    // together with the focus.
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    Redraw();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    Redraw();
}

void InputField::EndEdit() {
    DeactivateInputField();
    // The handler gets a copy, so calling SetText from it does not change its argument. Focus is
    // already gone by then, so a handler may also activate the field again.
    const std::string done = text_;
    onEndEdit.Invoke(done);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Focus is dropped silently here: onEndEdit is not raised.
    focused_ = false;
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (focusedThisFrame_) {
        focusedThisFrame_ = false;
        return;
    }
    // A press that landed somewhere else takes the focus away.
    EventSystem* es = EventSystem::current();
    // Escape does not restore the earlier text; onEndEdit receives what has been typed so far.
    if ((es && es->currentSelectedGameObject() != gameObject()) || Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit();
        return;
    }
    bool changed = false;
    const std::string& typed = Input::inputString();
    for (size_t pos = 0; pos < typed.size();) {
        const char32_t c = Utf8::Next(typed, pos);
        if (c == U'\b') {
            if (!text_.empty()) text_.erase(LastCharacterStart(text_));
            changed = true;
        } else if (c == U'\n' || c == U'\r') {
            // Typing from earlier in this frame is reported before the edit ends. Anything after
            // the line break is dropped.
            if (changed) onValueChanged.Invoke(text_);
            EndEdit();
            return;
        } else if (c >= 0x20 && c != 0x7F) {
            // Skips the character instead of stopping, so a Backspace or Return later in the same
            // input still works.
            if (characterLimit > 0 && CharacterCount(text_) >= static_cast<size_t>(characterLimit)) continue;
            Utf8::Append(text_, c);
            changed = true;
        }
    }
    // Raised once per frame, however many characters arrived. Redrawing afterwards also shows text
    // the handler changed.
    if (changed) onValueChanged.Invoke(text_);
    caretTime_ += Time::unscaledDeltaTime();
    Redraw();
}

void InputField::Redraw() {
    if (Text* t = textComponent.get()) {
        // The caret blinks twice a second.
        const bool caret = focused_ && static_cast<int>(caretTime_ * 2.0f) % 2 == 0;
        t->SetText(text_ + (caret ? "|" : ""));
    }
    if (Text* p = placeholder.get()) p->gameObject()->SetActive(text_.empty() && !focused_);
}

}  // namespace engine
