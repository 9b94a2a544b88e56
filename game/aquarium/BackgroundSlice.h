#pragma once
// A cutting plane carried by an object: the plane through the object's position facing its up axis.
// The peeling effect moves one down across a panel and lets what lies above it come away.
#include "engine/core/Component.h"
#include "engine/math/Plane.h"

namespace game {

class BackgroundSlice : public engine::Component {
public:
    engine::Plane GetSlicePlane() const;
};

}  // namespace game
