// A player's road through the consent screen and the settings: a first start on a Polish system
// shows the consent screen in Polish; the age switch and accept lead into the game; the settings
// switch to English, 60 frames per second and gallons with degrees Fahrenheit; a restart keeps all
// three; a progress reset leaves a fresh game that does not ask for consent again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/screens/ConsentManager.h"
#include "game/screens/PauseGame.h"
#include "game/screens/SettingsButton.h"
#include "game/screens/SimplePopup.h"
#include "game/screens/UIManager.h"
#include "tests/e2e/E2eKit.h"

namespace {

using engine::PlayerPrefs;

// The object at "Name" or "Name/Child/..." (the first part named anywhere), shown or not.
engine::GameObject* Named(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) {
        if (t->gameObject()->name() != first) continue;
        if (slash == std::string::npos) return t->gameObject();
        if (engine::Transform* child = t->Find(path.substr(slash + 1))) return child->gameObject();
    }
    return nullptr;
}
template <class T>
T* Widget(const std::string& name) {
    engine::GameObject* go = Named(name);
    return go ? go->GetComponent<T>() : nullptr;
}
std::string TextOf(const std::string& path) {
    engine::GameObject* go = Named(path);
    auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text() : std::string("<missing " + path + ">");
}
bool InGame() {
    return engine::Runtime::Get().activeSceneName() == "GameScene" && game::PauseGame::canPauseGame;
}
void Press(const std::string& name) {
    auto* b = Widget<engine::Button>(name);
    ASSERT_NE(b, nullptr) << name;
    b->Press();
}

class SettingsFlow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(v);
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
        setenv("LANG", "pl_PL.UTF-8", 1);
    }
    void TearDown() override {
        for (auto& [name, value] : saved_) value ? (void)setenv(name.c_str(), value->c_str(), 1) : (void)unsetenv(name.c_str());
        engine::Application::SetSystemLanguage("English");
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsFlow, PolishFirstStartToEnglishSixtyFahrenheitAcrossARestartAndAReset) {
    const std::string dir = e2e::FreshDataDir("settings-flow");
    {
        e2e::Game game(dir, false);
        game.Run(30);
        // The consent screen, in Polish, holds the game back.
        auto* consent = engine::FindObjectOfType<game::ConsentManager>();
        ASSERT_NE(consent, nullptr);
        ASSERT_TRUE(consent->consentPanel->activeInHierarchy());
        EXPECT_EQ(TextOf("ConsentPanel/Title"), "Zanim zanurkujesz");
        EXPECT_EQ(engine::Runtime::Get().activeSceneName(), "GlobalScene");
        Press("AcceptButton");  // the switch is off: nothing happens
        game.Run(30);
        EXPECT_EQ(engine::Runtime::Get().activeSceneName(), "GlobalScene");

        Widget<engine::Toggle>("AgeSwitch")->Press();
        Press("AcceptButton");
        ASSERT_TRUE(game.RunUntil(InGame, 900));
        EXPECT_EQ(PlayerPrefs::GetInt("WasConsentAccepted"), 1);
        EXPECT_EQ(TextOf("PauseScreen/Panel/Title"), "Pauza");

        // Settings over the game: English, 60 fps, gallons and °F.
        Press("SettingsButton");
        game.Run(2);
        auto* settings = engine::FindObjectOfType<game::SettingsButton>();
        ASSERT_TRUE(settings->IsShown());
        EXPECT_FALSE(game::PauseGame::canPauseGame);
        auto* language = Widget<engine::Dropdown>("LanguageDropdown");
        const auto& names = language->options();
        language->SetValue(static_cast<int>(std::find(names.begin(), names.end(), "English") - names.begin()));
        // Every text on screen changed with it, the hidden pause screen too.
        EXPECT_EQ(TextOf("SettingsScreen/Panel/Title"), "Settings");
        EXPECT_EQ(TextOf("PauseScreen/Panel/Title"), "Paused");
        Press("FpsNext");
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_EQ(TextOf("FpsLabel"), "60 fps · smooth");
        Widget<engine::Toggle>("UnitsToggle")->Press();
        game.Run(2);
        EXPECT_TRUE(game::AquariumEditorManager::aquariumEditorManager->isInchANdFahrenheitEnabled);
        EXPECT_NE(TextOf("AquariumValue/Capacity").find("Gal"), std::string::npos) << TextOf("AquariumValue/Capacity");
        Press("CloseButton");
        game.Run(1);
        EXPECT_FALSE(settings->IsShown());
        EXPECT_TRUE(game::PauseGame::canPauseGame);
        EXPECT_TRUE(PlayerPrefs::HasKey("OptionsFile"));
    }
    {
        // A restart keeps all three and asks for nothing.
        e2e::Game game(dir, false);
        ASSERT_TRUE(game.RunUntil(InGame, 900));
        EXPECT_EQ(TextOf("PauseScreen/Panel/Title"), "Paused");
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_TRUE(game::AquariumEditorManager::aquariumEditorManager->isInchANdFahrenheitEnabled);
        EXPECT_NE(TextOf("AquariumValue/Capacity").find("Gal"), std::string::npos);

        // Reset from the settings, confirmed in the question box.
        PlayerPrefs::SetInt("Money", 12345);
        Press("SettingsButton");
        game.Run(2);
        Press("ResetButton");
        game.Run(1);
        game::SimplePopup* popup = game::UIManager::Instance->SimplePopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsShown());
        EXPECT_EQ(popup->titleField->text(), "Are you sure?");
        EXPECT_EQ(popup->descField->text(), "This will reset all your progress and start the game from scratch!");
        popup->OnConfirm();
        EXPECT_EQ(PlayerPrefs::GetInt("WasConsentAccepted"), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
        ASSERT_TRUE(game.RunUntil([] { return engine::Runtime::Get().activeSceneName() == "GlobalScene"; }, 600));
        // Straight through the consent service into a fresh game, the language chosen anew (Polish).
        auto* consent = engine::FindObjectOfType<game::ConsentManager>();
        ASSERT_NE(consent, nullptr);
        ASSERT_TRUE(consent->consentPanel);
        EXPECT_FALSE(consent->consentPanel->activeInHierarchy());
        ASSERT_TRUE(game.RunUntil(InGame, 900));
        EXPECT_EQ(PlayerPrefs::GetInt("Money", 200), 200);
        EXPECT_FALSE(PlayerPrefs::HasKey("TestDesignerSave"));
        EXPECT_EQ(PlayerPrefs::GetString("Language"), "Polish");
        EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        EXPECT_FALSE(game::AquariumEditorManager::aquariumEditorManager->isInchANdFahrenheitEnabled);
    }
}

}  // namespace
