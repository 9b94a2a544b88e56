#pragma once
// A device's inspector action (filters and heaters). The contents tracker only keeps a list of them;
// the inspection work fills it in.
#include "engine/core/Component.h"

namespace game {

class EnableInspectorAction : public engine::Component {};

}  // namespace game
