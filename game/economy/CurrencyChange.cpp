/*
 * Turns one currency change into a read from PlayerPrefs, a calculation by CurrencyAccount and a
 * write back under the same keys.
 */
#include "game/economy/CurrencyChange.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/economy/MoveMoneyManager.h"
#include "game/services/AudioManager.h"

namespace game {

CurrencyAccount ReadCurrency(const CurrencyKeys& keys) {
    return {engine::PlayerPrefs::GetInt(keys.balanceKey, keys.balanceDefault),
            engine::PlayerPrefs::GetInt(keys.lifetimeKey, keys.lifetimeDefault)};
}

CurrencyAccount ApplyCurrencyChange(const CurrencyKeys& keys, int amount, bool hideDeltaLabel,
                                    MoveMoneyManager* deltaLabels) {
    // The label gets the requested amount, not the clamped effect: spending 80 from 50 shows -80
    // while the balance drops by 50.
    if (!hideDeltaLabel && deltaLabels) deltaLabels->ChooseObjectToMove(static_cast<float>(amount));
    const CurrencyAccount before = ReadCurrency(keys);
    const CurrencyAccount after = before.Apply(amount);
    if (CurrencyAccount::IsGain(amount)) {
        if (AudioManager* audio = AudioManager::audioManagerInstance.get()) audio->PlaySoundOneShotInAudioManager("GetMoney");
        // Written only on a gain, as spending leaves the lifetime total unchanged.
        engine::PlayerPrefs::SetInt(keys.lifetimeKey, after.lifetime);
    }
    engine::PlayerPrefs::SetInt(keys.balanceKey, after.balance);
    return after;
}

}  // namespace game
