#pragma once
// The tap ray caster on the player's camera. So far only the process-wide switch that says whether
// taps may act on world objects; the camera and touch work adds the rays and masks.
#include "engine/core/Component.h"

namespace game {

class PlayerExactLook : public engine::Component {
public:
    // True at program start.
    static bool canMakeOhterActions;
};

}  // namespace game
