#pragma once
// Marks an object that is lifted together with the soil. No behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class TakeItemsUpWithGround : public engine::Component {};

}  // namespace game
