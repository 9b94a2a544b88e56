/*
 * Changes the stored gem balance and keeps its label in step. AddGems applies the change, reports
 * the totals that result, then redraws, while enabling the object only redraws.
 */
#include "game/economy/Gems.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyChange.h"
#include "game/session/PrefKeys.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {
constexpr CurrencyKeys kKeys{PrefKeys::Gems, PrefKeys::GemsDefault, PrefKeys::LifetimeGems, PrefKeys::LifetimeGemsDefault};
}  // namespace

void Gems::OnEnable() { UpdateMoneyOnUI(); }

int Gems::GetMoney() const { return ReadCurrency(kKeys).balance; }

void Gems::AddGems(int newGems, bool getMoneyFromShopSell) {
    const CurrencyAccount now = ApplyCurrencyChange(kKeys, newGems, getMoneyFromShopSell, moveGemsManager.get());
    AnalyticsManager::Shared().LogPearlsProgress(now.balance, now.lifetime);
    UpdateMoneyOnUI();
}

void Gems::UpdateMoneyOnUI() {
    // Reads the balance back from storage, so the label is right only if this runs after the
    // change.
    if (engine::Text* label = gemsLabel.get()) label->SetText(std::to_string(GetMoney()));
}

}  // namespace game
