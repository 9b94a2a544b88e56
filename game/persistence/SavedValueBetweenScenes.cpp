/*
 * Keeps the player's switches, balances and speed settings in the preference store, and the
 * options and key bindings as JSON text under two more of its keys. The plain accessors hold no
 * copy: a getter reads PlayerPrefs on each call, with a default for a missing key, and a setter
 * writes straight back. SpeedAcceleration is a cached product instead, refreshed by both speed
 * setters. One component is held as Instance across scene loads, and its Awake fills the controls
 * and options from their JSON.
 */
#include "game/persistence/SavedValueBetweenScenes.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/persistence/PrefKeys.h"

namespace game {

using engine::PlayerPrefs;

// Begins at 1 whatever speeds are stored; it takes their product when UpdateSpeedAcceleration
// runs.
int SavedValueBetweenScenes::SpeedAcceleration = 1;
engine::Ref<SavedValueBetweenScenes> SavedValueBetweenScenes::Instance;

namespace {
// Puts both statics back to their starting values. An old Instance that was still set would make
// the next Awake take its own object for a duplicate and destroy it.
engine::StaticReset g_reset([] {
    SavedValueBetweenScenes::SpeedAcceleration = 1;
    SavedValueBetweenScenes::Instance = nullptr;
});
}  // namespace

bool SavedValueBetweenScenes::IsDevModeEnabled() {
    return PlayerPrefs::GetInt(PrefKeys::DevModeEnabled, PrefKeys::DevModeEnabledDefault) == 1;
}
void SavedValueBetweenScenes::SetIsDevModeEnabled(bool value) {
    PlayerPrefs::SetInt(PrefKeys::DevModeEnabled, value ? 1 : 0);
}

int SavedValueBetweenScenes::TimeScaleSpeed() {
    return PlayerPrefs::GetInt(PrefKeys::TimeScaleSpeed, PrefKeys::TimeScaleSpeedDefault);
}
void SavedValueBetweenScenes::SetTimeScaleSpeed(int value) {
    PlayerPrefs::SetInt(PrefKeys::TimeScaleSpeed, value);
    UpdateSpeedAcceleration();
}

int SavedValueBetweenScenes::InCodeSpeed() {
    return PlayerPrefs::GetInt(PrefKeys::InCodeSpeed, PrefKeys::InCodeSpeedDefault);
}
void SavedValueBetweenScenes::SetInCodeSpeed(int value) {
    PlayerPrefs::SetInt(PrefKeys::InCodeSpeed, value);
    UpdateSpeedAcceleration();
}

// Stored speeds of 2 and 5 give a factor of 10; a zero in either makes the factor 0.
void SavedValueBetweenScenes::UpdateSpeedAcceleration() {
    // Read back from the store, so the factor is what the store holds even if a write failed.
    SpeedAcceleration = TimeScaleSpeed() * InCodeSpeed();
}

bool SavedValueBetweenScenes::IsFishParamsTracked() {
    return PlayerPrefs::GetInt(PrefKeys::FishParametersTracked, PrefKeys::FishParametersTrackedDefault) == 1;
}
void SavedValueBetweenScenes::SetIsFishParamsTracked(bool value) {
    PlayerPrefs::SetInt(PrefKeys::FishParametersTracked, value ? 1 : 0);
}

int SavedValueBetweenScenes::Money() { return PlayerPrefs::GetInt(PrefKeys::Money, PrefKeys::MoneyDefault); }
void SavedValueBetweenScenes::SetMoney(int value) { PlayerPrefs::SetInt(PrefKeys::Money, value); }
int SavedValueBetweenScenes::LifetimeMoney() {
    return PlayerPrefs::GetInt(PrefKeys::LifetimeMoney, PrefKeys::LifetimeMoneyDefault);
}
void SavedValueBetweenScenes::SetLifetimeMoney(int value) { PlayerPrefs::SetInt(PrefKeys::LifetimeMoney, value); }
int SavedValueBetweenScenes::Gems() { return PlayerPrefs::GetInt(PrefKeys::Gems, PrefKeys::GemsDefault); }
void SavedValueBetweenScenes::SetGems(int value) { PlayerPrefs::SetInt(PrefKeys::Gems, value); }
int SavedValueBetweenScenes::LifetimeGems() {
    return PlayerPrefs::GetInt(PrefKeys::LifetimeGems, PrefKeys::LifetimeGemsDefault);
}
void SavedValueBetweenScenes::SetLifetimeGems(int value) { PlayerPrefs::SetInt(PrefKeys::LifetimeGems, value); }

void SavedValueBetweenScenes::Awake() {
    // A second copy removes its own object and returns before it loads anything, so the first one
    // and its data stay in place.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    LoadPlayerControls();
    LoadGameOptionsValue();
}

void SavedValueBetweenScenes::SaveGameOptionsValues() {
    PlayerPrefs::SetString(PrefKeys::OptionsFile, engine::ToJson(options_));
}

void SavedValueBetweenScenes::LoadGameOptionsValue() {
    // Without a saved entry the current options_ stay as they are, and no error is logged.
    if (!PlayerPrefs::HasKey(PrefKeys::OptionsFile)) return;
    // Parsing fills a local that is copied over only on success, so text that breaks off halfway
    // cannot leave options_ partly changed.
    SavedOptionsData data;
    std::string error;
    if (!engine::FromJson(PlayerPrefs::GetString(PrefKeys::OptionsFile), data, &error)) {
        engine::Log::Error(engine::Str("Sound options could not be read, levels stay as they are: ", error));
        return;
    }
    options_ = data;
}

void SavedValueBetweenScenes::LoadPlayerControls() {
    if (!PlayerPrefs::HasKey(PrefKeys::ControlsFile)) return;
    // A local here too: controls_ is replaced as a whole or not at all.
    SaveControlsData data;
    std::string error;
    if (!engine::FromJson(PlayerPrefs::GetString(PrefKeys::ControlsFile), data, &error)) {
        engine::Log::Error(engine::Str("Key bindings could not be read, keys stay as authored: ", error));
        return;
    }
    controls_ = data;
}

}  // namespace game
