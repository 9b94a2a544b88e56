#pragma once
// The layers of placed objects brought back from a save: plants and wall-mounted objects on one,
// every other object on the other. Both take part in the tap rays and the settling ray like the
// layer placement gives new objects, so a restored object is tapped, inspected, sold and stood on
// exactly like one placed this session.
#include <cstdint>

#include "engine/core/Layers.h"
#include "game/aquarium/GameLayers.h"

namespace game::ItemLayers {

inline constexpr int RestoredObject = 18;
inline constexpr int RestoredPlantOrWallObject = 21;

// Every layer a placed object can be on.
inline uint32_t PlacedObjectMask() {
    return engine::LayerMask::GetMask({"AquariumItem"}) | engine::LayerMask::Bit(RestoredObject) |
           engine::LayerMask::Bit(RestoredPlantOrWallObject);
}

}  // namespace game::ItemLayers
