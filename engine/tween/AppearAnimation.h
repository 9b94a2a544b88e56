#pragma once
// An interface panel that animates in each time it is shown: when its object becomes active it
// starts slightly smaller and transparent and grows to full size with a small overshoot while
// fading in. Real time, so it also plays while the game is paused. Needs a CanvasGroup on the same
// object (added when missing).
#include "engine/core/Component.h"

namespace engine {

class AppearAnimation : public Component {
public:
    float duration = 0.22f;
    float startScale = 0.9f;

    void OnEnable() override;
};

}  // namespace engine
