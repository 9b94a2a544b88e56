#pragma once
// The long-lived holder of the app-wide services. The first one survives scene loads and applies the
// frame-rate cap the player chose ("CurrentFPSValue"); a second one destroys its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RateAppManager;

class GlobalSystemsManager : public engine::Component {
public:
    static engine::Ref<GlobalSystemsManager> Instance;

    // Set in the scene (the rating prompt comes with the services).
    engine::Ref<game::RateAppManager> rateAppManager;

    game::RateAppManager* RateAppManager() const { return rateAppManager.get(); }
    // The stored frame-rate cap, 30 when the player never chose one.
    static int CurrentFrameValue();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
