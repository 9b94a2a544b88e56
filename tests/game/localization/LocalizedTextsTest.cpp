// Term lookup: the first-start language choice, the stored language, the missing-term fallback.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/localization/LocalizedTexts.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Feeds LocalizedTexts from two sources, the device language and the stored "Language" value, and
// reads back the text and the preferences. The first lookup settles the language and writes both
// "Language" and "WasLanguageInitialized"; later lookups keep to that choice until SetLanguage
// replaces it. A test therefore has to set both sources before its first Get.
class LocalizedTextsTest : public ::testing::Test {
protected:
    // The first-start table leaves the device language on Polish, since its last case expects
    // English and then flips it. Put back here so that a later first start does not pick Polish.
    void TearDown() override { engine::Application::SetSystemLanguage("English"); }
};

struct FirstStartCase {
    const char* systemLanguage;
    const char* storedLanguage;  // nullptr: no "Language" key
    const char* expected;
    const char* cancelText;
};

TEST_F(LocalizedTextsTest, FirstLookupChoosesTheLanguageOnce) {
    const FirstStartCase cases[] = {
        {"Polish", nullptr, "Polish", "Anuluj"},
        {"German", nullptr, "English", "Cancel"},
        {"English", nullptr, "English", "Cancel"},
        // A language already stored stays, whatever the device says.
        {"English", "Polish", "Polish", "Anuluj"},
        {"Polish", "English", "English", "Cancel"},
    };
    for (const FirstStartCase& c : cases) {
        SCOPED_TRACE(std::string(c.systemLanguage) + " / " + (c.storedLanguage ? c.storedLanguage : "-"));
        PlayerPrefs::DeleteAll();
        // Each case has to be a first start within one process, so the runtime is reset along with
        // the preferences.
        engine::Runtime::Get().Reset();
        engine::Application::SetSystemLanguage(c.systemLanguage);
        if (c.storedLanguage) PlayerPrefs::SetString("Language", c.storedLanguage);

        // Writing "Language" alone must not count as a choice made. This shows that the flag found
        // further down comes from the lookup.
        EXPECT_FALSE(PlayerPrefs::HasKey("WasLanguageInitialized"));
        // This lookup makes the choice, so it has to come before the checks of the stored values.
        EXPECT_EQ(LocalizedTexts::Get("TextCancel"), c.cancelText);
        EXPECT_EQ(PlayerPrefs::GetString("Language"), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt("WasLanguageInitialized"), 1);
        EXPECT_EQ(LocalizedTexts::CurrentLanguage(), c.expected);

        // Once made, the choice is not made again when the device language changes.
        engine::Application::SetSystemLanguage(std::string(c.expected) == "Polish" ? "German" : "Polish");
        // The device language was just changed to one that would give the other result: after
        // Polish to German, which would choose English, and after English to Polish. A second
        // choice would show in this text.
        EXPECT_EQ(LocalizedTexts::Get("TextCancel"), c.cancelText);
        EXPECT_EQ(PlayerPrefs::GetString("Language"), c.expected);
    }
}

TEST_F(LocalizedTextsTest, ChoiceMadeInAnEarlierRunIsKeptFromTheStore) {
    PlayerPrefs::SetString("Language", "Polish");
    PlayerPrefs::SetInt("WasLanguageInitialized", 1);
    // The device language disagrees with the store on purpose, so "Anuluj" can only come from the
    // stored value.
    engine::Application::SetSystemLanguage("English");
    EXPECT_EQ(LocalizedTexts::Get("TextCancel"), "Anuluj");
}

TEST_F(LocalizedTextsTest, SetLanguageStoresAndSwitches) {
    // Makes the first-start choice before the switch, so the test covers a change of language
    // during a run.
    EXPECT_EQ(LocalizedTexts::Get("TextCancel"), "Cancel");
    LocalizedTexts::SetLanguage("Polish");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Polish");
    EXPECT_EQ(LocalizedTexts::Get("TextCancel"), "Anuluj");
}

TEST_F(LocalizedTextsTest, UnknownLanguageIsStoredButTextsStayReadable) {
    // Done before the capture starts, so what the first-start choice logs is not taken for the
    // warning about "Klingon".
    EXPECT_EQ(LocalizedTexts::Get("TextCancel"), "Cancel");
    engine::LogCapture log;
    LocalizedTexts::SetLanguage("Klingon");
    // The unknown name is stored unchanged; only the lookup falls back to English.
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Klingon");
    EXPECT_EQ(LocalizedTexts::Get("TextCancel"), "Cancel");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Klingon"));
}

TEST_F(LocalizedTextsTest, MissingTermIsLoggedAndWrapped) {
    engine::LogCapture log;
    EXPECT_EQ(LocalizedTexts::Get("NoSuchTerm"), ">NoSuchTerm<");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Trying to translate key NoSuchTerm which is not translated"));
    // Get always gives something to show, here the key between > and <. TryGetTranslation reports
    // the gap by its result instead, for callers that need to know.
    std::string out;
    EXPECT_FALSE(LocalizedTexts::TryGetTranslation("NoSuchTerm", out));
}

TEST_F(LocalizedTextsTest, EveryShippedLanguageIsListed) {
    // Only membership is checked, so further languages or another order would still pass.
    auto languages = LocalizedTexts::GetAllLanguages();
    EXPECT_NE(std::find(languages.begin(), languages.end(), "English"), languages.end());
    EXPECT_NE(std::find(languages.begin(), languages.end(), "Polish"), languages.end());
}

}  // namespace
}  // namespace game
