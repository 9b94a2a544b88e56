// The rename field: typing (UTF-8 too), Backspace removing a whole character, the character limit,
// Return ending the edit, a press elsewhere ending it too, and the label showing the new name - an
// empty one included. (The name handed to the inspector and kept for a fish: the inspector's tests.)
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/ChangeNameInputManager.h"

namespace game {
namespace {

// Feeds scripted typing and key presses to a rename field and checks the field and the label that
// it replaces. SetUp builds a small canvas with the label, a hidden field of at most six
// characters and the ChangeNameInputManager that links them. A rename begins with Start, which
// shows and focuses the field, and ends by Return or by selecting something else, which copies the
// text to the label and hides the field again. Input is queued for the next frame, so the helpers
// step the runner before anything is read.
class NameField : public ::testing::Test {
protected:
    void SetUp() override {
        script = &engine::InputSystem::UseScript();
        engine::BuildScope build;
        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Inspector");
        label = engine::UiFactory::CreateText("ItemName", canvas->transform(), "Guppy");
        engine::RectTransform* fieldRect = engine::UiFactory::CreateElement("NameField", canvas->transform());
        field = fieldRect->gameObject()->AddComponent<engine::InputField>();
        field->textComponent = engine::UiFactory::CreateText("Text", fieldRect->transform(), "");
        field->characterLimit = 6;
        rename = fieldRect->gameObject()->AddComponent<ChangeNameInputManager>();
        rename->nameOfItemLabel = label->gameObject();
        // The field starts hidden, and StartUseInputField is what brings it up.
        fieldRect->gameObject()->SetActive(false);
    }
    void Type(const std::string& text) {
        script->Next().Text(text);
        runner.RunFrames(1);
    }
    void Press(engine::KeyCode key) {
        script->Next().KeyPress(key);
        runner.RunFrames(2);
    }
    void Start() {
        rename->StartUseInputField();
        runner.RunFrames(1);
    }

    engine::HeadlessRunner runner;
    engine::ScriptedInput* script = nullptr;
    engine::Text* label = nullptr;
    engine::InputField* field = nullptr;
    ChangeNameInputManager* rename = nullptr;
};

TEST_F(NameField, TypingBackspaceAndReturnRenameTheItem) {
    Start();
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "the field stands in for the label";
    ASSERT_TRUE(field->isFocused());
    Type("Nemo");
    Type("ż");
    // Five characters but six bytes, since this letter takes two in UTF-8. A Backspace that
    // removed one byte would leave a broken character behind.
    EXPECT_EQ(field->text(), "Nemoż");
    Press(engine::KeyCode::Backspace);  // the whole two-byte letter
    EXPECT_EQ(field->text(), "Nemo");
    Type("abcdef");  // six characters at most
    // "Nemo" fills four of the six places, so only "ab" still fits and the rest is dropped.
    EXPECT_EQ(field->text(), "Nemoab");
    Press(engine::KeyCode::Return);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "Nemoab");
    EXPECT_FALSE(field->gameObject()->activeSelf());
    EXPECT_EQ(field->text(), "") << "the field is cleared for the next rename";
}

TEST_F(NameField, AnEmptyNameIsShown) {
    Start();
    Press(engine::KeyCode::Return);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    // The label held "Guppy" before, so an empty text proves that the empty name was taken over
    // and not treated as a cancelled edit.
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(field->gameObject()->activeSelf());
}

TEST_F(NameField, TextTypedWithoutFocusIsIgnoredAndAPressElsewhereEndsTheEdit) {
    // Shows the field without going through Start, so it is visible but has no focus.
    field->gameObject()->SetActive(true);
    runner.RunFrames(1);
    Type("lost");
    EXPECT_EQ(field->text(), "");
    Start();
    Type("Dory");
    // Moves the selection away as a press on another element would. No Return is sent, so the loss
    // of focus alone must finish the edit.
    engine::EventSystem::current()->SetSelectedGameObject(label->gameObject());
    runner.RunFrames(1);
    EXPECT_EQ(label->text(), "Dory");
    EXPECT_FALSE(field->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
