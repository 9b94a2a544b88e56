/*
 * Computes the plane anew on each call from the object's current pose.
 */
#include "game/aquarium/BackgroundSlice.h"

#include "engine/core/Transform.h"

namespace game {

engine::Plane BackgroundSlice::GetSlicePlane() const { return engine::Plane(transform()->up(), transform()->position()); }

}  // namespace game
