#pragma once
// The placement buttons: confirm, cancel and the two arrows. Each button invokes its action; the
// placement controller attaches its handlers for the length of one placement. While an arrow's
// pressed flag is set, its action is invoked every frame (press-and-hold).
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class InAquariumPlacementUI : public engine::Component {
public:
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> arrowLeft;
    engine::Ref<engine::Button> arrowRight;

    engine::Action<> OnConfirmButtonClicked;
    engine::Action<> OnCancelButtonClicked;
    engine::Action<> OnLeftArrowClicked;
    engine::Action<> OnRightArrowClicked;

    bool isLeftArrowPressed = false;
    bool isRightArrowPressed = false;

    void Awake() override;
    void Update() override;

    void Show();
    void Hide();
};

}  // namespace game
