/*
 * Puts a tank's water surface and feeding point where they belong when the tank is full, skipping
 * whichever reference is unset.
 */
#include "game/aquarium/WaterManager.h"

#include "engine/core/GameObject.h"

namespace game {

void WaterManager::SetValuesWaterFull() {
    if (topOfAquariumTransform) {
        topOfAquariumTransform->gameObject()->SetActive(true);
        if (topOfAquariumFullTransform) topOfAquariumTransform->SetLocalPosition(topOfAquariumFullTransform->localPosition());
    }
    if (feedFishTransform) {
        // Only the height changes; x and z stay.
        engine::Vector3 p = feedFishTransform->localPosition();
        p.y = baseAquariumFeedFishYPosition;
        feedFishTransform->SetLocalPosition(p);
    }
}

}  // namespace game
