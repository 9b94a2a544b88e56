#pragma once
// The settings button of the game scene and the settings screen it opens, over the pause screen or
// over the game. While the screen is open the back key does nothing (pausing is forbidden); closing
// it stores the volume options under "OptionsFile" and brings the pause screen back if the game is
// paused.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class PauseGame;

class SettingsButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> settingsGUI;
    engine::Ref<game::PauseGame> pauseGame;
    // The pause screen: the first child of the PauseGame object, taken when the button starts.
    engine::Ref<engine::GameObject> pauseGUI;

    // Takes the pause screen, then has the settings screen's components run their set-up once by
    // showing it for one frame. That pass leaves pausing and the stored options alone: the start
    // sequence forbids pausing meanwhile, and nothing was changed yet.
    void Start() override;

    void ButtonInteraction();
    void ShowSettings();
    void HideSettings();
    bool IsShown() const;

private:
    engine::Routine RunSetUpOnce();
};

}  // namespace game
