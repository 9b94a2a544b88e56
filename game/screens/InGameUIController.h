#pragma once
// The heads-up display's refresh: the level badge, the three limit counters of the bench tank and
// its value. Anything that changes what the HUD shows calls RequestUIUpdate, and every enabled
// controller recomputes all of it from the game's current state (it keeps nothing itself).
//
// The areas below the screens cannot see this class; they raise the same request through
// HudRefresh::Request, which is what RequestUIUpdate runs.
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AquariumValueUI;
class LimitCounterUI;
class PlayerLevelUI;

class InGameUIController : public engine::Component {
public:
    engine::Ref<PlayerLevelUI> playerLevelUI;
    engine::Ref<LimitCounterUI> decorationsLimitCounter;
    engine::Ref<LimitCounterUI> fishLimitCounter;
    engine::Ref<LimitCounterUI> plantsLimitCounter;
    engine::Ref<AquariumValueUI> aquariumValueUI;

    // Runs every registered refresh; nothing when no controller is enabled.
    static void RequestUIUpdate();
    // The refresh listeners (each enabled controller's UpdateLimitCounters).
    static engine::Action<>& _performUpdate();

    void UpdateLimitCounters();
    void SetDefaultUIValues();

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateLevel();
};

}  // namespace game
