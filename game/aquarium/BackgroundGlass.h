#pragma once
// What a wall's glass pane keeps of the background behind it. The tank's Background tells the pane
// when a background goes on or comes off its wall; the pane uses it to hide the background while it
// is cleaned and to keep its dirt layer in front of it. The glass pane (Glass) answers it.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class BackgroundGlass : public engine::Component {
public:
    // The picture panel now on this pane's wall.
    virtual void SetThisGlass(engine::GameObject* currentBackground) = 0;
    // The moss background now on this pane's wall.
    virtual void SetThisGlassBackgroundWithMoss(engine::GameObject* currentBackground) = 0;
    // The wall carries a background.
    virtual void SetBackgroundToThisGlass() = 0;
    // The wall is bare again.
    virtual void TakeOffBackgroundOfThisGlass() = 0;
};

}  // namespace game
