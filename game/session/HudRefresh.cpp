/*
 * Counts each refresh request before invoking one shared action, so a listener that reads the
 * count finds the current request already included.
 */
#include "game/session/HudRefresh.h"

#include "engine/core/Statics.h"

namespace game {

namespace {
engine::Action<> g_requested;
int g_count = 0;
engine::StaticReset g_reset([] {
    g_requested.Clear();
    g_count = 0;
});
}  // namespace

void HudRefresh::Request() {
    ++g_count;
    g_requested.Invoke();
}

engine::Action<>& HudRefresh::Requested() { return g_requested; }

int HudRefresh::RequestCount() { return g_count; }

}  // namespace game
