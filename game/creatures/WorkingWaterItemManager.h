#pragma once
// On devices that must sit under water (filters, heaters): touching the water-surface volume
// ("FeedFish") means the device sticks out of the water, so it raises its event and its use toggle
// is switched off until it is back under water (and clean).
#include "engine/core/Component.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Ref.h"

namespace game {

class EnableInspectorAction;

class WorkingWaterItemManager : public engine::Component {
public:
    // Raised when the item does not stay in water (a data-asset event, shared).
    engine::GameEvent* itemNotInWaterEvent = nullptr;
    bool isWaterSurfaceHeater = false;
    engine::Ref<game::EnableInspectorAction> enableInspectorAction;
    bool isTouchingTopOfWater = false;
    bool wasTouchingTopOfWater = false;
    // Whether the device's use toggle may be switched on; the inspector action follows it once it
    // has its toggle.
    bool useToggleAllowed = true;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void SetUseToggleEnabled(bool enabled);
};

}  // namespace game
