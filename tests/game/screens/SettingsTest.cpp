// The settings screen's parts: opening over the pause screen with the back key ignored, the stored
// volume options on close, the frame-rate list wrapping both ways, units in labels, the progress
// reset keeping only the consent, and the volume sliders applied at once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/aquarium/UnitsDisplay.h"
#include "game/screens/FrameLimiterManager.h"
#include "game/screens/PauseGame.h"
#include "game/screens/ResetButton.h"
#include "game/screens/SettingsButton.h"
#include "game/screens/VolumeSettings.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The fixture sets up a paused-game screen, a settings screen and the button that switches between
// them, with scripted keys in place of a real keyboard. Both screens start hidden, and the button
// gets its references before the first frame runs. The tests with no fixture create just the
// objects they need, and mostly check what ends up in PlayerPrefs or the mixer, because that is
// what the next start reads back.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        script = &engine::InputSystem::UseScript();
        engine::GameObject::Create("SavedValueBetweenScenes")->AddComponent<SavedValueBetweenScenes>();
        engine::GameObject* root = engine::GameObject::Create("PauseGame");
        // The pause screen is made before PauseGame is added, so the component can already find it
        // among its children.
        pauseScreen = engine::GameObject::Create("PauseScreen", root->transform());
        pauseScreen->SetActive(false);
        pause = root->AddComponent<PauseGame>();
        settingsGui = engine::GameObject::Create("SettingsScreen");
        settingsGui->SetActive(false);
        button = engine::GameObject::Create("SettingsButton")->AddComponent<SettingsButton>();
        button->settingsGUI = settingsGui;
        button->pauseGame = pause;
        // These frames let the button's start-up finish before a test uses it.
        runner.RunFrames(3);
    }
    engine::ScriptedInput* script = nullptr;
    engine::GameObject* pauseScreen = nullptr;
    engine::GameObject* settingsGui = nullptr;
    PauseGame* pause = nullptr;
    SettingsButton* button = nullptr;
    engine::HeadlessRunner runner;
};

// ButtonInteraction toggles: the first call opens the settings in place of the pause screen, the
// second closes them and brings it back. The options are written on closing, so the key must be
// absent until then.
TEST_F(SettingsTest, OverThePauseScreenTheBackKeyIsIgnoredAndClosingStoresTheOptions) {
    // The fixture does not set pauseGUI; the button has to find it by itself.
    EXPECT_EQ(button->pauseGUI.get(), pauseScreen);
    // The set-up pass left everything as it was.
    EXPECT_FALSE(settingsGui->activeSelf());
    EXPECT_TRUE(PauseGame::canPauseGame);
    EXPECT_FALSE(PlayerPrefs::HasKey("OptionsFile"));

    pause->Pause();
    ASSERT_TRUE(pauseScreen->activeSelf());
    button->ButtonInteraction();
    EXPECT_TRUE(settingsGui->activeSelf());
    EXPECT_FALSE(pauseScreen->activeSelf());
    script->Next().KeyPress(engine::KeyCode::Escape);
    runner.RunFrames(2);
    EXPECT_TRUE(PauseGame::isGamePaused);  // the back key did not unpause
    EXPECT_TRUE(settingsGui->activeSelf());

    button->ButtonInteraction();
    EXPECT_FALSE(settingsGui->activeSelf());
    EXPECT_TRUE(pauseScreen->activeSelf());
    EXPECT_TRUE(PauseGame::canPauseGame);
    engine::JsonValue options;
    ASSERT_TRUE(engine::JsonValue::Parse(PlayerPrefs::GetString("OptionsFile"), options));
    // The comparison is exact, so adding, renaming or reordering a stored field fails here.
    EXPECT_EQ(options.Names(), (std::vector<std::string>{"mainVolumeSettings", "mainVolumeSliderValue", "musicSettings",
                                                         "effectsSettings"}));

    // Over the running game the pause screen stays hidden throughout.
    pause->Unpause();
    // With the game unpaused there is no pause screen to return to, so closing the settings must
    // not show one.
    button->ShowSettings();
    button->HideSettings();
    EXPECT_FALSE(pauseScreen->activeSelf());
}

// The default list runs 30, 60, 120. Stepping back from index 0 gives 120, and stepping on from
// index 2 gives 30.
TEST_F(SettingsTest, FrameRateListWrapsBothWaysAndStoresTheCap) {
    struct Case {
        int stored;  // 0: nothing stored
        int startIndex;
        bool next;
        int expected;
    };
    // The 45 case is a stored cap that is not in the list: it stays in force and logs one warning,
    // while the index falls back to 0, so the next step goes to 60 as it would from 30.
    for (const Case& c : {Case{0, 0, false, 120}, Case{120, 2, true, 30}, Case{60, 1, true, 120}, Case{30, 0, true, 60},
                          Case{45, 0, true, 60}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("CurrentFPSValue", c.stored);
        engine::LogCapture log;
        auto* go = engine::GameObject::Create("FrameLimiter");
        // The object stays inactive until the list and label are set, because enabling it is what
        // looks up the stored cap in that list.
        go->SetActive(false);
        auto* limiter = go->AddComponent<FrameLimiterManager>();
        limiter->frameLimiterList = FrameLimiterManager::DefaultList();
        limiter->framesLabel = engine::UiFactory::CreateText("Label", go->transform(), "");
        go->SetActive(true);
        EXPECT_EQ(limiter->currFPSTargetIndex, c.startIndex);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.stored ? c.stored : 30);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.stored == 45 ? 1 : 0);
        c.next ? limiter->SetNextFPSTarget() : limiter->SetPreviousFPSTarget();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentFPSValue"), c.expected);
        EXPECT_EQ(limiter->framesLabel->text(), limiter->frameLimiterList[size_t(limiter->currFPSTargetIndex)].LocalizedLabelText());
        engine::DestroyImmediate(go);
    }
    // This limiter has no game object and no label, so setting a cap must work without either.
    FrameLimiterManager limiterOutOfRange;
    limiterOutOfRange.frameLimiterList = FrameLimiterManager::DefaultList();
    limiterOutOfRange.SetFrameLimiter(7);  // past the end: the first entry
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentFPSValue"), 30);
    // A blank key is returned as it is, without the number; a known key is shown with the cap in
    // front.
    EXPECT_EQ((FrameLimiterListEntry{60, "  "}).LocalizedLabelText(), "  ");
    EXPECT_EQ((FrameLimiterListEntry{60, "MediumSpecsKey"}).LocalizedLabelText(), "60 fps · smooth");
}

// Fahrenheit drops the fraction before 32 is added: 26 gives 46.8, cut to 46, so 78. The cut goes
// towards zero, so -1 gives -1.8, cut to -1, and 31 rather than 30. Gallons are rounded to one
// decimal instead: 26 / 3.785 is 6.87, shown as 6.9.
TEST(UnitsDisplay, TemperaturesAndCapacitiesInBothSystems) {
    struct Case {
        int value;
        bool imperial;
        std::string temperature, capacity;
    };
    for (const Case& c : {Case{25, true, "77°F", "6.6Gal"}, Case{26, true, "78°F", "6.9Gal"}, Case{25, false, "25°C", "25L"},
                          Case{100, true, "212°F", "26.4Gal"}, Case{0, true, "32°F", "0.0Gal"}, Case{-1, true, "31°F", "-0.3Gal"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UnitsDisplay::Temperature(c.value, c.imperial), c.temperature);
        EXPECT_EQ(UnitsDisplay::Capacity(c.value, c.imperial), c.capacity);
    }
    EXPECT_FLOAT_EQ(UnitsDisplay::Gallons(100.0f), 100.0f / 3.785f);
    // The choice is kept for the next start.
    EXPECT_FALSE(UnitsDisplay::Imperial());
    UnitsDisplay::StoreImperial(true);
    EXPECT_EQ(PlayerPrefs::GetInt("UseImperialUnits"), 1);
    EXPECT_TRUE(UnitsDisplay::Imperial());
}

// Both consent states are tried, because the key must exist afterwards even when it was not stored
// before; it then holds 0.
TEST(ResetButton, KeepsOnlyTheConsentAndGoesBackToTheFirstScene) {
    for (int accepted : {0, 1}) {
        SCOPED_TRACE(accepted);
        engine::Runtime::Get().Reset();
        int loads = 0;
        engine::Runtime::Get().RegisterScene("GlobalScene", [&] { ++loads; });
        if (accepted) PlayerPrefs::SetInt("WasConsentAccepted", 1);
        const char* keys[] = {"Money", "PlayerLevel", "Language", "WasLanguageInitialized", "WasAppRated",
                              "CurrentFPSValue", "UseImperialUnits", "TestDesignerSave", "OptionsFile"};
        // The values do not matter, only that each key exists before the reset and is gone after
        // it.
        for (const char* k : keys) PlayerPrefs::SetInt(k, 5);
        engine::GameObject* holder = engine::GameObject::Create("ResetButton");
        // The reference turns null when its object is destroyed, so it can still be tested after
        // the scene load, when the raw pointer would dangle.
        engine::Ref<engine::GameObject> kept = holder;
        holder->AddComponent<ResetButton>()->OnResetConfirmed();
        for (const char* k : keys) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
        ASSERT_TRUE(PlayerPrefs::HasKey("WasConsentAccepted"));
        EXPECT_EQ(PlayerPrefs::GetInt("WasConsentAccepted"), accepted);
        // No overlay here: the first scene loads at once, and the old scene's objects are gone.
        EXPECT_EQ(loads, 1);
        EXPECT_FALSE(kept);
    }
}

// Slider and mixer are tied by decibels = 20 * log10(value), which the test follows in both
// directions.
TEST(VolumeSettings, SlidersMoveTheLevelsAtOnceAndReadThemBack) {
    engine::GameObject::Create("SavedValueBetweenScenes")->AddComponent<SavedValueBetweenScenes>();
    auto* root = engine::GameObject::Create("Volumes");
    // Enabling the root is what reads the mixer into the sliders, so the sliders must be assigned
    // and the music level set before that.
    root->SetActive(false);
    auto* volumes = root->AddComponent<VolumeSettings>();
    volumes->masterSlider = engine::UiFactory::CreateSlider("Master", root->transform());
    volumes->musicSlider = engine::UiFactory::CreateSlider("Music", root->transform());
    volumes->effectsSlider = engine::UiFactory::CreateSlider("Effects", root->transform());
    const auto& mixer = engine::AudioMixer::Main();
    ASSERT_TRUE(mixer);
    mixer->SetFloat("MusicVol", -20.0f);
    root->SetActive(true);
    // -20 dB is 10^(-20/20) = 0.1. The master level was not touched and stands at 0 dB, which is
    // 1.0.
    EXPECT_NEAR(volumes->musicSlider->value(), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(volumes->masterSlider->value(), 1.0f);

    volumes->effectsSlider->SetValue(0.5f);
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("SFXVol", db));
    // Half the slider is about -6.02 dB.
    EXPECT_NEAR(db, 20.0f * std::log10(0.5f), 1e-4f);
    // At the maximum one more step changes nothing.
    volumes->masterSlider->SetValue(volumes->masterSlider->value() + 0.1f);
    ASSERT_TRUE(mixer->GetFloat("MasterVol", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    volumes->masterSlider->SetValue(0.0f);  // the lowest position is silent, not -infinity
    ASSERT_TRUE(mixer->GetFloat("MasterVol", db));
    // The logarithm of 0 has no finite value, so the position is held at a small minimum; -80 dB
    // is what the formula gives for 0.0001.
    EXPECT_FLOAT_EQ(db, -80.0f);

    // Stored, then applied again when the values are read at the next start.
    SavedValueBetweenScenes::Instance->SaveGameOptionsValues();
    // The level is moved away from the stored one first, otherwise the check after loading would
    // pass even if loading did nothing.
    mixer->SetFloat("SFXVol", 0.0f);
    SavedValueBetweenScenes::Instance->LoadGameOptionsValue();
    ASSERT_TRUE(mixer->GetFloat("SFXVol", db));
    EXPECT_NEAR(db, 20.0f * std::log10(0.5f), 1e-4f);
    // What was stored is the held minimum, not the 0 that was asked for.
    EXPECT_FLOAT_EQ(SavedValueBetweenScenes::Instance->LastOptions().mainVolumeSliderValue, VolumeSettings::MinSliderValue);
}

}  // namespace
}  // namespace game
