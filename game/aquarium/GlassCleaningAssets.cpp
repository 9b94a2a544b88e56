/*
 * Provides the shared cleaning assets and ties a component's three event listeners together. The
 * listeners keep raw event pointers, so an event must outlive its registration.
 */
#include "game/aquarium/GlassCleaningAssets.h"

#include "engine/core/Statics.h"
#include "game/aquarium/Glass.h"

namespace game {

GlassCleaningAssets& GlassCleaningAssets::Shared() {
    // Built on the first call; the reset is registered at the same time.
    static GlassCleaningAssets assets;
    // In place, so pointers that builders handed out stay good.
    static engine::StaticReset reset([] { assets = GlassCleaningAssets(); });
    return assets;
}

void GlassCleaningListeners::Add(engine::GameEvent* started, engine::GameEvent* stopped, engine::GameEvent* ended,
                                 std::function<void()> onStarted, std::function<void()> onStopped,
                                 std::function<void()> onEnded) {
    // Drops earlier registrations, so adding twice does not call back twice.
    Remove();
    engine::GameEvent* events[3] = {started, stopped, ended};
    std::function<void()> calls[3] = {std::move(onStarted), std::move(onStopped), std::move(onEnded)};
    for (int i = 0; i < 3; ++i) {
        if (!events[i] || !calls[i]) continue;
        events_[i] = events[i];
        ids_[i] = events[i]->Add(std::move(calls[i]), this);
    }
}

void GlassCleaningListeners::Remove() {
    for (int i = 0; i < 3; ++i) {
        if (events_[i]) events_[i]->Remove(ids_[i]);
        // A null event marks the slot as empty, so the stale id is not used and a repeated Remove
        // does nothing.
        events_[i] = nullptr;
    }
}

}  // namespace game
