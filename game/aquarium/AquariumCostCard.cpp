#include "game/aquarium/AquariumCostCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Text.h"

namespace game {

void AquariumCostCard::SetCardCost(float aquariumCost) {
    if (!cardCostText) return;
    // Through double so every float in the int range truncates exactly; beyond it the label
    // shows the nearest representable whole number rather than wrapping.
    const double whole = std::trunc(static_cast<double>(aquariumCost));
    std::string text = std::isfinite(whole) ? std::to_string(static_cast<long long>(
                                                  std::clamp(whole, -9.2e18, 9.2e18)))
                                            : std::string("0");
    cardCostText->SetText(text + "$");
}

}  // namespace game
