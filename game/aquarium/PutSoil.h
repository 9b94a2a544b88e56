#pragma once
// The soil of a tank. The tank template sets the soil body; choosing and tiling soil materials
// comes with the device work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class SetCameraToPosition;

class PutSoil : public engine::Component {
public:
    engine::Ref<engine::GameObject> newGround;
    engine::Ref<game::SetCameraToPosition> setCameraToPosition;
    // Soil is being poured; the pause screen keeps its exit button disabled meanwhile.
    inline static bool isPutingSoilNow = false;
};

}  // namespace game
