#pragma once
// The data assets glass cleaning shares between the panes, the sponge, the camera trip, the shop and
// the control tip: the three cleaning events (started, stopped, ended), the cleaning-mode flag and
// the pane being cleaned. One set per process; the statics reset empties them between tests.
#include "engine/core/GameEvent.h"
#include "engine/core/Variable.h"
#include "game/aquarium/GlassObjectInstance.h"

namespace game {

struct GlassCleaningAssets {
    engine::GameEvent onGlassCleaningStarted{"OnGlassCleaningStarted"};
    engine::GameEvent onGlassCleaningStopped{"OnGlassCleaningStopped"};
    engine::GameEvent onGlassCleaningEnded{"OnGlassCleaningEnded"};
    engine::BooleanVariable isGlassCleaningModeActive{"IsGlassCleaningModeActive", false};
    GlassObjectInstance currentFocusedGlass;

    static GlassCleaningAssets& Shared();
};

}  // namespace game
