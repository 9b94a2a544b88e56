#pragma once
// Spawns the floating money text where something was sold or taken off. One instance
// (showSellItemMoney); a second one destroys its own object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/core/Singleton.h"

namespace game {

class EarndMoneyAnimation;

class ShowSellItemMoney : public engine::SingleInstance<ShowSellItemMoney> {
public:
    // The registered template of the floating text (an EarndMoneyAnimation or the photo variant).
    std::string animationHolder;
    static inline engine::Ref<ShowSellItemMoney>& showSellItemMoney = instance_;

    // A copy of the template at `positionToSpawn`, unrotated, showing `moneyToShow`. Null (after an
    // error line) when the template is unknown.
    EarndMoneyAnimation* SpawnCollectedMoney(const engine::Vector3& positionToSpawn, int moneyToShow);

};

}  // namespace game
