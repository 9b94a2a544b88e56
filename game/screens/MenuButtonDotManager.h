#pragma once
// The marker beside a menu button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class MenuButtonDotManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> leftDot;

    void ShowDots() {
        if (leftDot) leftDot->SetActive(true);
    }
    void HideDots() {
        if (leftDot) leftDot->SetActive(false);
    }
};

}  // namespace game
