/*
 * Changes the stored money balance and brings the report and the label up to date after it, with
 * no copy of the amount held in the component.
 */
#include "game/economy/Money.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyChange.h"
#include "game/session/PrefKeys.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {
constexpr CurrencyKeys kKeys{PrefKeys::Money, PrefKeys::MoneyDefault, PrefKeys::LifetimeMoney, PrefKeys::LifetimeMoneyDefault};
}  // namespace

void Money::OnEnable() { UpdateMoneyOnUI(); }

int Money::GetMoney() const { return ReadCurrency(kKeys).balance; }

void Money::AddMoney(int newMoney, bool getMoneyFromShopSell) {
    // The returned account carries the balance and lifetime total after this change, so analytics
    // must be logged from it and not from values read earlier.
    const CurrencyAccount now = ApplyCurrencyChange(kKeys, newMoney, getMoneyFromShopSell, moveMoneyManager.get());
    AnalyticsManager::Shared().LogMoneyProgress(now.balance, now.lifetime);
    UpdateMoneyOnUI();
}

void Money::UpdateMoneyOnUI() {
    if (engine::Text* label = moneyLabel.get()) label->SetText(std::to_string(GetMoney()));
}

}  // namespace game
