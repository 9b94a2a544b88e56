#pragma once
// The long-lived holder of the app-wide services. The first one survives scene loads and applies the
// frame-rate cap the player chose ("CurrentFPSValue"); a second one destroys its own object.
// Analytics is started by the consent flow once the player has accepted.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace game {

class AnalyticsManager;
class RateAppManager;

class GlobalSystemsManager : public engine::SingleInstance<GlobalSystemsManager> {
public:
    static inline engine::Ref<GlobalSystemsManager>& Instance = instance_;

    // Set in the scene.
    engine::Ref<game::RateAppManager> rateAppManager;

    game::RateAppManager* RateAppManager() const { return rateAppManager.get(); }
    // The progress-event log (one per process; off until initialised).
    static game::AnalyticsManager& AnalyticsManager();
    // The stored frame-rate cap, 30 when the player never chose one.
    static int CurrentFrameValue();

    void Awake() override;
};

}  // namespace game
