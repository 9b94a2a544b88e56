#pragma once
// Switches a moss object from its base look to the small glass moss (reached from scene events).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class MossMarker : public engine::Component {
public:
    engine::Ref<engine::GameObject> baseMoss;
    engine::Ref<engine::GameObject> smallGlassMoss;

    void ActivateSmallMoss() {
        if (baseMoss) baseMoss->SetActive(false);
        if (smallGlassMoss) smallGlassMoss->SetActive(true);
    }
};

}  // namespace game
