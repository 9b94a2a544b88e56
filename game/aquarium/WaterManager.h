#pragma once
// The water level of a tank: the water-surface object, the full-level marker and the feeding point.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class WaterManager : public engine::Component {
public:
    engine::Ref<engine::Transform> topOfAquariumTransform;
    engine::Ref<engine::Transform> topOfAquariumFullTransform;
    float baseAquariumFeedFishYPosition = 0.0f;  // local height of the feeding point when full
    engine::Ref<engine::Transform> feedFishTransform;

    engine::Transform* TopOfAquariumFullTransform() const { return topOfAquariumFullTransform.get(); }

    // Shows the water surface at the full-level marker and puts the feeding point at its full height.
    void SetValuesWaterFull();
};

}  // namespace game
