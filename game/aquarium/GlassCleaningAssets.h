#pragma once
// The data assets glass cleaning shares between the panes, the sponge, the camera trip, the shop and
// the control tip: the three cleaning events (started, stopped, ended), the cleaning-mode flag and
// the pane being cleaned. One set per process; the statics reset empties them between tests.
#include <functional>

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

// A component's listeners on the three cleaning events, added when it is enabled and removed
// together when it is disabled. A missing event or an empty callback adds nothing.
class GlassCleaningListeners {
public:
    void Add(engine::GameEvent* started, engine::GameEvent* stopped, engine::GameEvent* ended,
             std::function<void()> onStarted, std::function<void()> onStopped, std::function<void()> onEnded);
    void Remove();

private:
    engine::GameEvent* events_[3] = {};
    int ids_[3] = {};
};

}  // namespace game
