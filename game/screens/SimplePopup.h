#pragma once
// The shared question box of the game scene: a title, a text, a confirm button and an optional
// cancel button, plus a close button that counts as cancel. One instance, reached through
// UIManager::Instance->SimplePopup(); each Show replaces the previous question and its actions.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class SimplePopup : public engine::Component {
public:
    using PopupAction = std::function<void()>;

    engine::Ref<engine::Text> titleField;
    engine::Ref<engine::Text> descField;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Text> confirmButtonTextField;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Text> cancelButtonTextField;
    engine::Ref<engine::Button> exitButton;

    PopupAction OnConfirmAction;
    PopupAction OnCancelAction;

    // Writes the four texts, keeps the two actions (either may be empty), shows the cancel button
    // only for a cancel text that is not blank, and opens the popup.
    void Show(const std::string& titleText, const std::string& descText, const std::string& confirmButtonText,
              PopupAction onConfirmAction, const std::string& cancelButtonText, PopupAction onCancelAction);
    void Hide();
    bool IsShown() const;

    // Confirm: the confirm action (if any), then hide. Cancel and close: the cancel action, then hide.
    void OnConfirm();
    void OnCancel();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
