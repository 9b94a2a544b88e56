#pragma once
// A device's inspector action (filters and heaters), a marker the contents tracker lists per device.
// It holds no state.
#include "engine/core/Component.h"

namespace game {

class EnableInspectorAction : public engine::Component {};

}  // namespace game
