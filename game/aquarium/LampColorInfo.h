#pragma once
// The name of the colour a lamp shines in ("Blue", "Green", "Yellow", "Red", "Pink", "White"), kept
// beside its light; the inspector's lamp options show it, translated, and set it.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LampColorInfo : public engine::Component {
public:
    std::string currentColorName = "Blue";
};

}  // namespace game
