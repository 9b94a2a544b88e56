#pragma once
// The price card of a tank: shows a cost as whole money followed by "$".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class AquariumCostCard : public engine::Component {
public:
    engine::Ref<engine::Text> cardCostText;

    // The cost truncated toward zero, then "$" (149.99 shows "149$").
    void SetCardCost(float aquariumCost);
};

}  // namespace game
