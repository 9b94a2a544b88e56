/*
 * Runs the cheat panel on top of the shared game state. Update watches for the opening gesture,
 * and each button method changes a value through its owner or SavedValueBetweenScenes, then calls
 * Refresh. Refresh reads everything back from there, so the labels show what was really stored
 * instead of what was requested. The panel keeps no copy of these values, and a reset only has to
 * clear the preferences, restore the engine's time scale and reload the scene.
 */
#include "game/devtools/DeveloperPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/screens/InGameUIController.h"
#include "game/screens/SimplePopup.h"
#include "game/screens/UIManager.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

bool DeveloperPanel::DeveloperMode = false;

namespace {
engine::StaticReset g_reset([] { DeveloperPanel::DeveloperMode = false; });

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
const char* OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

// The panel object's active state is the only record of being open, so there is no separate flag
// to keep in step.
bool DeveloperPanel::IsOpen() const { return panel && panel->activeSelf(); }

void DeveloperPanel::Toggle() {
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    // Values may have changed while the panel was closed, so the labels are rewritten on opening.
    if (IsOpen()) Refresh();
}

void DeveloperPanel::Update() {
    if (!DeveloperMode) {
        // Switching developer mode off while the panel is showing closes it on the next update.
        if (IsOpen()) panel->SetActive(false);
        return;
    }
    // Three fingers: only the frame the third one comes down, so holding them does not flicker.
    bool threeFingers = false;
    // Exactly three touches count, so a fourth finger landing does not toggle the panel again.
    if (engine::Input::touchCount() == 3) {
        for (int i = 0; i < 3; ++i)
            if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) threeFingers = true;
    }
    // Joined in one condition so that a key press and a touch in the same frame toggle once
    // instead of cancelling out.
    if (engine::Input::GetKeyDown(engine::KeyCode::F2) || threeFingers) Toggle();
}

int DeveloperPanel::NextSpeed(int current) {
    // Stops before the last step, since that one has no successor. Both 10 and a value not in the
    // list, such as 3, therefore fall through to 1.
    for (size_t i = 0; i + 1 < std::size(SpeedSteps); ++i)
        if (current == SpeedSteps[i]) return SpeedSteps[i + 1];
    return SpeedSteps[0];
}

void DeveloperPanel::AddMoney(int amount) {
    // Without a Money instance the amount is dropped, but the labels are still refreshed.
    if (Money* money = Money::Instance.get()) money->AddMoney(amount, false);
    Refresh();
}

void DeveloperPanel::AddGems(int amount) {
    if (Gems* gems = Gems::Instance.get()) gems->AddGems(amount, false);
    Refresh();
}

void DeveloperPanel::AddExperience(int amount) {
    if (PlayerLevelManager* levels = PlayerLevelManager::Instance.get()) levels->AddExpCheckPlayerLevelUp(amount);
    Refresh();
}

void DeveloperPanel::CycleTimeScale() {
    const int next = NextSpeed(SavedValueBetweenScenes::TimeScaleSpeed());
    SavedValueBetweenScenes::SetTimeScaleSpeed(next);
    // The stored value alone does not change the running clock, so the engine is told as well.
    // CycleInCodeSpeed has no such second step.
    engine::Time::SetTimeScale(static_cast<float>(next));
    Refresh();
}

void DeveloperPanel::CycleInCodeSpeed() {
    SavedValueBetweenScenes::SetInCodeSpeed(NextSpeed(SavedValueBetweenScenes::InCodeSpeed()));
    Refresh();
}

void DeveloperPanel::ToggleDeveloperOptions() {
    SavedValueBetweenScenes::SetIsDevModeEnabled(!SavedValueBetweenScenes::IsDevModeEnabled());
    Refresh();
}

void DeveloperPanel::ToggleFishDeath() {
    SavedValueBetweenScenes::SetIsFishParamsTracked(!SavedValueBetweenScenes::IsFishParamsTracked());
    Refresh();
}

void DeveloperPanel::ResetProgress() {
    UIManager* ui = UIManager::Instance.get();
    if (SimplePopup* popup = ui ? ui->SimplePopup() : nullptr) {
        // The popup may outlive this component, so the callback holds a Ref and checks it before
        // use.
        engine::Ref<DeveloperPanel> self = this;
        popup->Show("Reset progress?", "Money, gems, level and every tank are deleted.", "Reset",
                    [self] { if (self) self->ResetProgressConfirmed(); }, "Cancel", nullptr);
        return;
    }
    // With no UI manager or popup there is nobody to ask, and the reset happens at once.
    ResetProgressConfirmed();
}

void DeveloperPanel::ResetProgressConfirmed() {
    engine::Log::Info("Developer panel: progress reset");
    // Preferences go before the scene loads, so the new scene finds none of the old values.
    engine::PlayerPrefs::DeleteAll();
    // The time scale is engine state that deleting preferences does not touch; a speed of 10 would
    // otherwise stay in force here.
    engine::Time::SetTimeScale(1.0f);
    if (panel) panel->SetActive(false);
    engine::Runtime::Get().LoadScene("GameScene");
}

void DeveloperPanel::Refresh() {
    SetLabel(timeScaleLabel, "TimeScaleSpeed: " + std::to_string(SavedValueBetweenScenes::TimeScaleSpeed()));
    SetLabel(inCodeSpeedLabel, "InCodeSpeed: " + std::to_string(SavedValueBetweenScenes::InCodeSpeed()));
    SetLabel(developerOptionsLabel, std::string("Developer options: ") + OnOff(SavedValueBetweenScenes::IsDevModeEnabled()));
    SetLabel(fishDeathLabel, std::string("Fish can die: ") + OnOff(SavedValueBetweenScenes::IsFishParamsTracked()));
    SetLabel(statusLabel, "Level " + std::to_string(PlayerLevelManager::PlayerLevel()) + "   " +
                              std::to_string(PlayerLevelManager::PlayerExp()) + "/" +
                              std::to_string(PlayerLevelManager::NextLevelExpThreshold) + " exp   " +
                              std::to_string(SavedValueBetweenScenes::Money()) + "$   " +
                              std::to_string(SavedValueBetweenScenes::Gems()) + " gems");
    // The cheats also change values shown outside this panel, so the game's own interface is asked
    // to update too.
    InGameUIController::RequestUIUpdate();
}

}  // namespace game
