#pragma once
// Whether the game is paused, readable below the screens area (glass cleaning stops scrubbing while
// paused). The pause screen reads and writes it as PauseGame::isGamePaused.
#include "engine/core/Statics.h"

namespace game {

struct PauseState {
    inline static bool isGamePaused = false;
};

inline engine::StaticReset g_pauseStateReset([] { PauseState::isGamePaused = false; });

}  // namespace game
