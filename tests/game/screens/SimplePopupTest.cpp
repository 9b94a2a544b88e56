// The shared question box: the cancel button only for a cancel text that is not blank, the close
// button running the cancel action, each answer running its own action once and closing the box,
// and a question asked from an answer staying on screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/PopupBuilder.h"
#include "game/screens/SimplePopup.h"

namespace game {
namespace {

class SimplePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        popup = PopupBuilder::BuildSimplePopup();
        runner.RunFrames(1);
    }
    void Ask(const std::string& cancelText) {
        popup->Show("Title", "Text", "Yes", [this] { ++confirmed; }, cancelText, [this] { ++cancelled; });
        runner.RunFrames(1);
    }
    bool CancelShown() const { return popup->cancelButton->gameObject()->activeInHierarchy(); }

    engine::HeadlessRunner runner;
    SimplePopup* popup = nullptr;
    int confirmed = 0;
    int cancelled = 0;
};

TEST_F(SimplePopupTest, CancelButtonIsHiddenForABlankCancelText) {
    struct Case {
        const char* cancelText;
        bool shown;
    };
    for (const Case& c : {Case{"", false}, Case{" ", false}, Case{" \t\n", false}, Case{"Cancel", true},
                          Case{" No ", true}}) {
        SCOPED_TRACE(std::string("cancel text '") + c.cancelText + "'");
        Ask(c.cancelText);
        EXPECT_TRUE(popup->IsShown());
        EXPECT_EQ(CancelShown(), c.shown);
        EXPECT_EQ(popup->cancelButtonTextField->text(), c.cancelText);
        popup->Hide();
    }
}

TEST_F(SimplePopupTest, ShowWritesTheTextsAndEachButtonRunsItsOwnActionOnceThenCloses) {
    Ask(" ");
    EXPECT_EQ(popup->titleField->text(), "Title");
    EXPECT_EQ(popup->descField->text(), "Text");
    EXPECT_EQ(popup->confirmButtonTextField->text(), "Yes");

    popup->exitButton->Press();  // the close button counts as cancel, even with cancel hidden
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(popup->IsShown());

    Ask("No");
    popup->confirmButton->Press();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(popup->IsShown());

    Ask("No");
    popup->cancelButton->Press();
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(confirmed, 1);
    // Hidden buttons no longer answer.
    popup->confirmButton->Press();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(SimplePopupTest, MissingActionsJustCloseAndTheNextShowReplacesTheActions) {
    popup->Show("A", "B", "OK", nullptr, "Cancel", nullptr);
    runner.RunFrames(1);
    popup->cancelButton->Press();
    EXPECT_FALSE(popup->IsShown());

    int first = 0;
    popup->Show("A", "B", "OK", [&] { ++first; }, "", nullptr);
    Ask("No");  // replaces the question before it is answered
    popup->confirmButton->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(SimplePopupTest, AQuestionAskedFromAnAnswerStaysOnScreen) {
    popup->Show("Reset?", "", "Yes", [this] {
        popup->Show("Really?", "", "Yes", [this] { ++confirmed; }, "No", nullptr);
    }, "No", nullptr);
    runner.RunFrames(1);
    popup->confirmButton->Press();
    runner.RunFrames(1);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->titleField->text(), "Really?");
    popup->confirmButton->Press();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(popup->IsShown());
}

}  // namespace
}  // namespace game
