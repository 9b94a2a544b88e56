#include "game/aquarium/WaterSurfaceObject.h"

#include "engine/core/Log.h"

namespace game {

void WaterSurfaceObject::StartGoingToSurface() { engine::Log::Error("Surface test disabled"); }

}  // namespace game
