#pragma once
// Placement set-up. For now only the event the start sequence raises once the game scene has been
// set up; the placement work binds its design-transform step to it.
#include "engine/core/GameEvent.h"

namespace game {

class ObjectPlaceSetup {
public:
    static engine::GameEvent startDesignerGameEvent;
};

}  // namespace game
