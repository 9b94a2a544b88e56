#pragma once
// On the shop model of a bag of soil: which of the editor's soil materials the bag holds.
#include "engine/core/Component.h"

namespace game {

class SoilBag : public engine::Component {
public:
    int soilMaterialNumber = 0;
};

}  // namespace game
