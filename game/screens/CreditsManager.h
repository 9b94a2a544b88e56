#pragma once
// The credits screen: the credits window (first child) and the attributions window (second child),
// swapped in place of the menu buttons.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CreditsManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> menuButtons;
    engine::Ref<engine::GameObject> creditsWindow;
    engine::Ref<engine::GameObject> attributionsWindow;

    void Awake() override;
    void HideCreditsWindow();
    void ShowAttributionLabel();
    void HideAttributionLabel();
};

}  // namespace game
