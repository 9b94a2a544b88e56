#pragma once
// One glass pane of a tank. The tank lists its panes; dirt and cleaning come with the glass work.
#include "engine/core/Component.h"

namespace game {

class Glass : public engine::Component {};

}  // namespace game
