#pragma once
// On a shop fish model: the template thrown into the tank when this fish is bought.
#include <string>

#include "engine/core/Component.h"

namespace game {

class EditPlayerBag : public engine::Component {
public:
    std::string fish;  // template name

    const std::string& Fish() const { return fish; }
};

}  // namespace game
