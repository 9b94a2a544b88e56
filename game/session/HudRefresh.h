#pragma once
// "Ask the heads-up display to refresh its counters." The tank code requests it whenever the
// contents change; the HUD listens. With no HUD in the scene a request does nothing.
#include "engine/core/Action.h"

namespace game {

class HudRefresh {
public:
    static void Request();
    // The HUD subscribes here (InGameUIController::RequestUIUpdate).
    static engine::Action<>& Requested();
    // Requests since the last reset, for tests and diagnostics.
    static int RequestCount();
};

}  // namespace game
