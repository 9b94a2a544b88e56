#pragma once
// Builds the loading overlay: a covering canvas (drawn over every other) with the game's tank picture,
// rising bubbles, the loading label and the progress bar, driven by a SceneTransitionManager on the same object. It starts clear.
#include "engine/ui/Sprite.h"

namespace game {

class SceneTransitionManager;

class LoadingOverlay {
public:
    static constexpr int SortingOrder = 1000;
    // Creates it in the active scene. A second one (when a long-lived overlay already exists)
    // destroys itself at the end of the frame, so scenes can always carry one.
    static SceneTransitionManager* Build();

    // Plain deep water, lighter towards the top (behind screens of text), and a soft round light that
    // fades to nothing at its rim (over the screens' tank picture).
    static engine::SpritePtr WaterGradient();
    static engine::SpritePtr SoftGlow();
};

}  // namespace game
