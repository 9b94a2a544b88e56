/*
 * Computes a changed account as a new value and leaves the original untouched; storing it is up to
 * the caller.
 */
#include "game/economy/CurrencyAccount.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
int32_t AddFloored(int32_t value, int32_t amount) {
    // Added in 64 bits so nothing overflows before the clamp: 50 and -80 give -30, stored as 0.
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

CurrencyAccount CurrencyAccount::Apply(int32_t amount) const {
    CurrencyAccount next = *this;
    next.balance = AddFloored(balance, amount);
    if (IsGain(amount)) next.lifetime = AddFloored(lifetime, amount);
    return next;
}

}  // namespace game
