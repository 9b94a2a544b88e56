#pragma once
// The exit button of the pause screen: saves, fades the screen out and quits once it is covered.
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class PauseMenuButton : public engine::Component {
public:
    engine::Ref<engine::Button> menuButton;
    // Made when the component starts, with ChangeSceneToBase as its listener.
    engine::Action<> translateToMenuEvent;

    void Start() override;
    void ExitGame();
    void EnableButton();
    void ChangeSceneToBase();
};

}  // namespace game
