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

using SettingsFlow = e2e::PolishLocaleTest;

TEST_F(SettingsFlow, PolishFirstStartToEnglishSixtyFahrenheitAcrossARestartAndAReset) {
    const std::string dir = e2e::FreshDataDir("settings-flow");
    {
        e2e::Game game(dir, false);
        game.Run(30);
        // The consent screen, in Polish, holds the game back.
        auto* consent = engine::FindObjectOfType<game::ConsentManager>();
        ASSERT_NE(consent, nullptr);
        ASSERT_TRUE(consent->consentPanel->activeInHierarchy());
        EXPECT_EQ(e2e::TextOf("ConsentPanel/Title"), "Zanim zanurkujesz");
        EXPECT_EQ(engine::Runtime::Get().activeSceneName(), "GlobalScene");
        e2e::Press("AcceptButton");  // the switch is off: nothing happens
        game.Run(30);
        EXPECT_EQ(engine::Runtime::Get().activeSceneName(), "GlobalScene");

        e2e::Widget<engine::Toggle>("AgeSwitch")->Press();
        e2e::Press("AcceptButton");
        ASSERT_TRUE(game.RunUntil(e2e::InGame, 900));
        EXPECT_EQ(PlayerPrefs::GetInt("WasConsentAccepted"), 1);
        EXPECT_EQ(e2e::TextOf("PauseScreen/Panel/Title"), "Pauza");

        // Settings over the game: English, 60 fps, gallons and °F.
        e2e::Press("SettingsButton");
        game.Run(2);
        auto* settings = engine::FindObjectOfType<game::SettingsButton>();
        ASSERT_TRUE(settings->IsShown());
        EXPECT_FALSE(game::PauseGame::canPauseGame);
        auto* language = e2e::Widget<engine::Dropdown>("LanguageDropdown");
        const auto& names = language->options();
        language->SetValue(static_cast<int>(std::find(names.begin(), names.end(), "English") - names.begin()));
        // Every text on screen changed with it, the hidden pause screen too.
        EXPECT_EQ(e2e::TextOf("SettingsScreen/Panel/Title"), "Settings");
        EXPECT_EQ(e2e::TextOf("PauseScreen/Panel/Title"), "Paused");
        e2e::Press("FpsNext");
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_EQ(e2e::TextOf("FpsLabel"), "60 fps · smooth");
        e2e::Widget<engine::Toggle>("UnitsToggle")->Press();
        game.Run(2);
        EXPECT_TRUE(game::AquariumEditorManager::aquariumEditorManager->isInchANdFahrenheitEnabled);
        EXPECT_NE(e2e::TextOf("AquariumValue/Capacity").find("Gal"), std::string::npos) << e2e::TextOf("AquariumValue/Capacity");
        e2e::Press("CloseButton");
        game.Run(1);
        EXPECT_FALSE(settings->IsShown());
        EXPECT_TRUE(game::PauseGame::canPauseGame);
        EXPECT_TRUE(PlayerPrefs::HasKey("OptionsFile"));
    }
    {
        // A restart keeps all three and asks for nothing.
        e2e::Game game(dir, false);
        ASSERT_TRUE(game.RunUntil(e2e::InGame, 900));
        EXPECT_EQ(e2e::TextOf("PauseScreen/Panel/Title"), "Paused");
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_TRUE(game::AquariumEditorManager::aquariumEditorManager->isInchANdFahrenheitEnabled);
        EXPECT_NE(e2e::TextOf("AquariumValue/Capacity").find("Gal"), std::string::npos);

        // Reset from the settings, confirmed in the question box.
        PlayerPrefs::SetInt("Money", 12345);
        e2e::Press("SettingsButton");
        game.Run(2);
        e2e::Press("ResetButton");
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
        ASSERT_TRUE(game.RunUntil(e2e::InGame, 900));
        EXPECT_EQ(PlayerPrefs::GetInt("Money", 200), 200);
        EXPECT_FALSE(PlayerPrefs::HasKey("TestDesignerSave"));
        EXPECT_EQ(PlayerPrefs::GetString("Language"), "Polish");
        EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        EXPECT_FALSE(game::AquariumEditorManager::aquariumEditorManager->isInchANdFahrenheitEnabled);
    }
}

}  // namespace
