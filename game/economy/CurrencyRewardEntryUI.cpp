/*
 * Fills the amount and the icon of a reward line independently, so a caller sets both, and skips a
 * part whose widget is absent.
 */
#include "game/economy/CurrencyRewardEntryUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void CurrencyRewardEntryUI::SetAmount(int newAmount) {
    // The number is printed without digit grouping: 1500 reads "x1500".
    if (engine::Text* label = rewardAmountLabel.get()) label->SetText("x" + std::to_string(newAmount));
}

void CurrencyRewardEntryUI::SetCurrencyRewardIcon(RewardCurrencyType currencyType) {
    engine::Image* image = rewardImage.get();
    if (!image) return;
    if (currencyType == RewardCurrencyType::Money) image->SetSprite(moneySprite);
    else if (currencyType == RewardCurrencyType::Gems) image->SetSprite(gemsSprite);
}

}  // namespace game
