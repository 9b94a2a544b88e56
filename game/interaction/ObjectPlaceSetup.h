#pragma once
// Placement set-up: the event the start sequence raises once the game scene has been set up.
#include "engine/core/GameEvent.h"

namespace game {

class ObjectPlaceSetup {
public:
    static engine::GameEvent startDesignerGameEvent;
};

}  // namespace game
