#pragma once
// Whether taps may act on world objects. True at program start. Several areas switch it: the tank
// while it is being salted, the camera during a drag, the inventory, pause and start screens. The
// tap ray caster reads it as PlayerExactLook::canMakeOhterActions.
#include "engine/core/Statics.h"

namespace game {

struct TapActions {
    inline static bool canMakeOhterActions = true;
};

inline engine::StaticReset g_tapActionsReset([] { TapActions::canMakeOhterActions = true; });

}  // namespace game
