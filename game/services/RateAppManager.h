#pragma once
// Asks the review service for its rating prompt after a player level-up, until one launch has gone
// through without error ("WasAppRated" = 1, kept until a progress reset). Held by the long-lived
// global systems manager; the review client is taken each time the component is enabled.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class ReviewService;

class RateAppManager : public engine::Component {
public:
    // Seconds after a player level-up panel closes before the attempt.
    static constexpr float LevelUpDelay = 2.0f;

    static bool WasAppRated();

    void OnEnable() override;

    // Nothing once rated; otherwise RateApp after `delay` seconds (at once for 0 or less).
    void PerformRateAppAttempt(float delay);
    engine::Routine PerformDelayedRateApp(float delay);
    // Requests the flow, launches it, and on success stores "WasAppRated" = 1. An error code is
    // logged by name and leaves the flag as it was, so a later level-up tries again.
    engine::Routine RateApp();

private:
    ReviewService* client_ = nullptr;
};

}  // namespace game
