#pragma once
// The back key (Escape, the phone's back button) and the pause screen. Each press, while pausing is
// allowed: closes the shop if it is open, else the inspector if it is open, else toggles the pause.
// Pausing stops game time and takes the fingers away from the camera, the world taps and the shop;
// leaving the pause gives back exactly what they had before, and the developer time scale.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/session/PauseState.h"

namespace engine {
class Button;
}

namespace game {

class GuiInventory;
class InspectorGuiManager;
class PauseMenuButton;

class PauseGame : public engine::Component {
public:
    // True when the program starts; the start sequence and the settings screen clear it meanwhile.
    static bool canPauseGame;
    static inline bool& isGamePaused = PauseState::isGamePaused;

    engine::Ref<game::GuiInventory> guiInventory;
    engine::Ref<game::PauseMenuButton> pauseMenuButton;
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::Button> menuButton;  // the HUD menu button
    // The pause screen: the first child of this object, taken when the component is created.
    engine::Ref<engine::GameObject> guiButtonsHolder;
    // Key code of the back key (engine::KeyCode::Escape).
    int pauseKey;

    // What the three switches were before the pause.
    bool currentPlayerCanMove = true;
    bool currentPlayerCanMakeOtherAction = true;
    bool currentPlayerCanUseInventory = true;

    PauseGame();
    void Awake() override;
    void Update() override;

    void Pause();
    void Unpause();
    bool CheckIsGamePaused() const { return isGamePaused; }
    void EnableMenuButton();
    void DisableMenuButton();
};

}  // namespace game
