#include "game/interaction/PlayerExactLook.h"

#include "engine/core/Statics.h"

namespace game {

bool PlayerExactLook::canMakeOhterActions = true;

namespace {
engine::StaticReset g_reset([] { PlayerExactLook::canMakeOhterActions = true; });
}

}  // namespace game
