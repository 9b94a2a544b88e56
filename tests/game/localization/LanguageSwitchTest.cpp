// The language choice on the settings screen: the drop-down's set-up, the wrapping arrows, every
// term label redrawn at once (inactive ones too), and the per-language font.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LocalizedTexts.h"
#include "game/localization/SetCurrentLanguageFont.h"
#include "game/localization/UpdateLanguageText.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using engine::UiFactory;

// Sets up a small settings screen and drives the language choice through it, from a press or a
// list choice to the stored "Language" value, the static index and the label texts. SetUp makes
// the controls and two term labels, one of them inactive. MakeManager then joins the controls to a
// LanguageManager, while the label and font tests do without one. Preferences have to be written
// before MakeManager, because it runs a frame. The index is static and is shared by the manager
// and the font component, so it outlives both.
class LanguageSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        canvas = UiFactory::CreateCanvas("Settings");
        dropdown = UiFactory::CreateDropdown("LanguageDropdown", canvas->transform());
        previous = UiFactory::CreateButton("Previous", canvas->transform(), "<");
        nextButton = UiFactory::CreateButton("Next", canvas->transform(), ">");
        cancel = Label("Cancel", "TextCancel");
        hidden = Label("Hidden", "TextBuy");
        // Switched off only after Label has localized it, so the label is already set up when it
        // goes inactive. The switch test relies on it staying inactive.
        hidden->gameObject()->SetActive(false);
    }
    engine::Text* Label(const char* name, const char* key) {
        engine::Text* t = UiFactory::CreateText(name, canvas->transform(), "");
        LocalizeLabel(t, key);
        return t;
    }
    // The controls are assigned between AddComponent and the first frame, so the manager has all
    // three by the time that frame runs.
    LanguageManager* MakeManager() {
        auto* m = engine::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        m->languageDropdown = dropdown;
        m->previousButton = previous;
        m->nextButton = nextButton;
        runner.RunFrames(1);
        return m;
    }

    engine::Canvas* canvas = nullptr;
    engine::Dropdown* dropdown = nullptr;
    engine::Button* previous = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Text* cancel = nullptr;
    engine::Text* hidden = nullptr;
    engine::HeadlessRunner runner;
};

TEST_F(LanguageSwitch, DropdownStartsOnTheStoredLanguage) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* shown;
    };
    // "Klingon" is stored but is not in the list, so it has to fall back to English just as the
    // case with nothing stored does.
    for (const Case& c : {Case{"Polish", "Polish"}, Case{"English", "English"}, Case{nullptr, "English"},
                          Case{"Klingon", "English"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "-");
        // The cases share one preference store. Without this the nullptr case would still find
        // "English" from the case before it.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("Language", c.stored);
        if (c.stored) PlayerPrefs::SetInt("WasLanguageInitialized", 1);
        LanguageManager* m = MakeManager();
        EXPECT_EQ(dropdown->options(), LocalizedTexts::GetAllLanguages());
        EXPECT_EQ(dropdown->captionText->text(), c.shown);
        // The static index keeps its value from the previous pass, so this shows that each new
        // manager sets it again from the drop-down.
        EXPECT_EQ(LanguageManager::indexOfNewLanguage, dropdown->value());
        // The next pass wires a new manager to the same drop-down and arrows, so this one must be
        // gone first.
        engine::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LanguageSwitch, ArrowsWrapAndEveryTermLabelChangesAtOnce) {
    PlayerPrefs::SetString("Language", "English");
    PlayerPrefs::SetInt("WasLanguageInitialized", 1);
    MakeManager();
    const int count = static_cast<int>(dropdown->options().size());
    // With a single language both arrows would land on index 0 and the wrap could not be seen.
    // With two, Previous goes 0 to 1 and Next goes 1 to 0.
    ASSERT_GE(count, 2);
    EXPECT_EQ(cancel->text(), "Cancel");

    // From the first entry back to the last, and from the last on to the first.
    previous->Press();
    // Holds because English is the first entry, so the press starts from index 0.
    EXPECT_EQ(LanguageManager::indexOfNewLanguage, count - 1);
    const std::string last = dropdown->options().back();
    EXPECT_EQ(PlayerPrefs::GetString("Language"), last);
    EXPECT_EQ(LocalizedTexts::CurrentLanguage(), last);
    nextButton->Press();
    EXPECT_EQ(LanguageManager::indexOfNewLanguage, 0);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");

    // Choosing Polish in the list relabels every term label in the same call, hidden ones too.
    const int polish = static_cast<int>(std::find(dropdown->options().begin(), dropdown->options().end(), "Polish") -
                                        dropdown->options().begin());
    // When Polish is not in the list, std::find gives the end and polish equals count. The test
    // then stops here and does not pass that index to SetValue.
    ASSERT_LT(polish, count);
    dropdown->SetValue(polish);
    EXPECT_EQ(cancel->text(), "Anuluj");
    // The first check ties the label to the lookup, the second pins the word itself. A lookup
    // still answering in English would pass the first alone.
    EXPECT_EQ(hidden->text(), LocalizedTexts::Get("TextBuy"));
    EXPECT_EQ(hidden->text(), "Kup");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Polish");
}

TEST_F(LanguageSwitch, TermLabelsSkipBlankKeysAndShowMissingOnes) {
    engine::Text* blank = Label("Blank", "   ");
    // Set after localizing, so a refresh that looked the blank key up would replace this text.
    blank->SetText("kept");
    engine::Text* missing = Label("Missing", "NoSuchTerm");
    UpdateLanguageText::UpdateAll();
    EXPECT_EQ(blank->text(), "kept");
    EXPECT_EQ(missing->text(), ">NoSuchTerm<");

    // A label that is not translated automatically keeps its text until asked.
    engine::Text* manual = UiFactory::CreateText("Manual", canvas->transform(), "as built");
    auto* u = manual->gameObject()->AddComponent<UpdateLanguageText>();
    // The component sits on an active object and both fields are set after it was added. Turning
    // the object off and on gives it an enable with these values in place.
    u->translateAutomatically = false;
    u->baseNameToLocalize = "TextCancel";
    manual->gameObject()->SetActive(false);
    manual->gameObject()->SetActive(true);
    EXPECT_EQ(manual->text(), "as built");
    // A direct call translates even though translateAutomatically is still false.
    u->UpdateNewLanguageText();
    EXPECT_EQ(manual->text(), "Cancel");
}

TEST_F(LanguageSwitch, FontFollowsTheLanguageWhenTheLabelIsEnabledAgain) {
    engine::FontPtr regular = engine::Font::Default();
    engine::FontPtr bold = engine::Font::DefaultBold();
    ASSERT_TRUE(regular && bold && regular != bold);
    engine::Text* text = UiFactory::CreateText("Title", canvas->transform(), "Ustawienia");
    // The object is inactive while the component is added, so its enable waits until the font list
    // is filled and the index is chosen.
    text->gameObject()->SetActive(false);
    auto* font = text->gameObject()->AddComponent<SetCurrentLanguageFont>();
    font->fontList = {regular, bold};

    // The index is the position in fontList: 1 picks bold, 0 picks regular. Setting it by hand
    // replaces a manager here.
    LanguageManager::indexOfNewLanguage = 1;
    text->gameObject()->SetActive(true);
    EXPECT_TRUE(font->isNormalText);
    EXPECT_EQ(text->font(), bold);
    LanguageManager::indexOfNewLanguage = 0;
    EXPECT_EQ(text->font(), bold);  // only on the next enable
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->font(), regular);

    engine::LogCapture log;
    // This object is active, so the component looks for its label as soon as it is added. The log
    // capture therefore has to exist before this line.
    auto* inert = engine::GameObject::Create("NoLabel")->AddComponent<SetCurrentLanguageFont>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Cant find text"));
    EXPECT_FALSE(inert->isNormalText);
    inert->ChangeFont();  // stays inert
}

}  // namespace
}  // namespace game
