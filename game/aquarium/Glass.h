#pragma once
// One glass side pane of a tank, listed by its tank controller. It holds no state.
#include "engine/core/Component.h"

namespace game {

class Glass : public engine::Component {};

}  // namespace game
