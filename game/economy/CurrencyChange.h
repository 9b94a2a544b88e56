#pragma once
// What Money and Gems do alike for one change: the delta label, the sound on a gain, and the new
// totals written to the store. Returns the new totals for the caller's analytics and label.
#include <string_view>

#include "game/economy/CurrencyAccount.h"

namespace game {

class MoveMoneyManager;

struct CurrencyKeys {
    std::string_view balanceKey;
    int balanceDefault;
    std::string_view lifetimeKey;
    int lifetimeDefault;
};

CurrencyAccount ReadCurrency(const CurrencyKeys& keys);
CurrencyAccount ApplyCurrencyChange(const CurrencyKeys& keys, int amount, bool hideDeltaLabel,
                                    MoveMoneyManager* deltaLabels);

}  // namespace game
