#pragma once
// "Reset progress" on the settings screen: asks in the player's language, then deletes every
// preference key but "WasConsentAccepted" (written back as 1 or 0) and goes back to "GlobalScene",
// from where the game starts fresh: 200 money, level 1, no tanks, the language chosen anew. Nothing
// of the old game is saved on the way out.
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class SettingsButton;

class ResetButton : public engine::Component {
public:
    engine::Ref<game::SettingsButton> settingsButton;
    engine::Ref<engine::Button> myButton;
    // Made when the component is created; its listener loads "GlobalScene".
    engine::Action<> translateToMenuEvent;

    ResetButton();
    void OnEnable() override;
    void OnDisable() override;

    void OnResetButtonClicked();
    void OnResetConfirmed();
    void OnResetCanceled();
    void GoBackToGlobalScene();
    void ChangeSceneToBase();
};

}  // namespace game
