/*
 * Opens and closes the settings screen and keeps the pause state in step with it. ShowSettings and
 * HideSettings are a pair: one forbids pausing and hides the pause screen, the other allows
 * pausing, stores the options and brings it back.
 */
#include "game/screens/SettingsButton.h"

#include "engine/core/Transform.h"
#include "game/screens/PauseGame.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

void SettingsButton::Start() {
    if (PauseGame* pause = pauseGame.get()) {
        engine::Transform* t = pause->transform();
        if (t->childCount() > 0) pauseGUI = t->GetChild(0)->gameObject();
    }
    // A settings screen that is already active needs no set-up pass.
    if (settingsGUI && !settingsGUI->activeSelf()) StartCoroutine(RunSetUpOnce());
}

engine::Routine SettingsButton::RunSetUpOnce() {
    settingsGUI->SetActive(true);
    co_await engine::NextFrame();
    // Checked again because the screen may have been destroyed during the wait.
    if (settingsGUI) settingsGUI->SetActive(false);
}

bool SettingsButton::IsShown() const { return settingsGUI && settingsGUI->activeSelf(); }

void SettingsButton::ButtonInteraction() {
    if (IsShown())
        HideSettings();
    else
        ShowSettings();
}

void SettingsButton::ShowSettings() {
    PauseGame::canPauseGame = false;
    if (settingsGUI) settingsGUI->SetActive(true);
    // Only swapped while paused; over the running game there is no pause screen to hide.
    if (PauseGame::isGamePaused && pauseGUI) pauseGUI->SetActive(false);
}

void SettingsButton::HideSettings() {
    PauseGame::canPauseGame = true;
    if (SavedValueBetweenScenes* values = SavedValueBetweenScenes::Instance.get()) values->SaveGameOptionsValues();
    if (settingsGUI) settingsGUI->SetActive(false);
    if (PauseGame::isGamePaused && pauseGUI) pauseGUI->SetActive(true);
}

}  // namespace game
