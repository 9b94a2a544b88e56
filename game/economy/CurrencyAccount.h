#pragma once
// The arithmetic shared by the two currencies: a change to a balance and its lifetime total.
// Spending (amount <= 0, zero included) leaves the lifetime total alone; earning adds to both. Neither
// goes below 0, and neither wraps past the largest 32-bit value.
#include <cstdint>

namespace game {

struct CurrencyAccount {
    int32_t balance = 0;
    int32_t lifetime = 0;

    // Whether this amount counts as a gain (plays the sound, adds to the lifetime total).
    static bool IsGain(int32_t amount) { return amount > 0; }
    CurrencyAccount Apply(int32_t amount) const;
};

}  // namespace game
