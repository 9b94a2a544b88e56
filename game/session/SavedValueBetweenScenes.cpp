/*
 * Moves settings between the preference store and live state. Balances, flags and speeds go
 * straight to the store as integers, and setting either speed also recomputes the shared factor.
 * Mixer levels and key names travel as two JSON records, applied when the first instance wakes.
 * Each record is parsed into a local copy, and only a successful parse replaces the kept one and
 * reaches the mixers or keys. Saving runs the other way for sound alone: levels are read back from
 * the mixers, with the kept record filling any gap.
 */
#include "game/session/SavedValueBetweenScenes.h"

#include <optional>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/input/KeyCode.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/session/KeyBindings.h"
#include "game/session/PrefKeys.h"

namespace game {

using engine::PlayerPrefs;

int SavedValueBetweenScenes::SpeedAcceleration = 1;

namespace {
// The stored speeds are not consulted here: with 2 and 3 stored, the factor is still 1 after a
// reset, until a speed setter recomputes it.
engine::StaticReset g_reset([] {
    SavedValueBetweenScenes::SpeedAcceleration = 1;
});
}  // namespace

// Exactly 1 means on; an absent key reads as 0 and any other number, such as 2, also counts as
// off.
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
    // Must follow the write, because the factor is computed from the store: 3 here with an in-code
    // speed of 2 gives 6. Nothing is clamped, so 0 makes the factor 0.
    UpdateSpeedAcceleration();
}

int SavedValueBetweenScenes::InCodeSpeed() {
    return PlayerPrefs::GetInt(PrefKeys::InCodeSpeed, PrefKeys::InCodeSpeedDefault);
}
void SavedValueBetweenScenes::SetInCodeSpeed(int value) {
    PlayerPrefs::SetInt(PrefKeys::InCodeSpeed, value);
    UpdateSpeedAcceleration();
}

void SavedValueBetweenScenes::UpdateSpeedAcceleration() {
    // Read back from the store, so the factor is what the store holds even if a write failed.
    SpeedAcceleration = TimeScaleSpeed() * InCodeSpeed();
}

// An absent key reads as 1, so tracking is on until something stores another value.
bool SavedValueBetweenScenes::IsFishParamsTracked() {
    return PlayerPrefs::GetInt(PrefKeys::FishParametersTracked, PrefKeys::FishParametersTrackedDefault) == 1;
}
void SavedValueBetweenScenes::SetIsFishParamsTracked(bool value) {
    PlayerPrefs::SetInt(PrefKeys::FishParametersTracked, value ? 1 : 0);
}

int SavedValueBetweenScenes::Money() { return PlayerPrefs::GetInt(PrefKeys::Money, PrefKeys::MoneyDefault); }
// Stores the number as given, without a range check, and leaves the lifetime total alone; a caller
// that wants both to move sets both.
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
    // A duplicate stops here, so it does not apply the stored records again over keys and levels
    // already in use.
    if (!ClaimInstance()) return;
    engine::DontDestroyOnLoad(gameObject());
    LoadPlayerControls();
    LoadGameOptionsValue();
}

namespace {

void SetLevel(const std::shared_ptr<engine::AudioMixer>& mixer, float value) {
    if (mixer) mixer->SetFloat(SavedValueBetweenScenes::MixerParameter, value);
}

// The mixer's level, or `fallback` when there is no mixer to read.
float Level(const std::shared_ptr<engine::AudioMixer>& mixer, float fallback) {
    // Seeded first, so the fallback also survives if the mixer leaves the variable unwritten.
    float value = fallback;
    if (mixer) mixer->GetFloat(SavedValueBetweenScenes::MixerParameter, value);
    return value;
}

// Without a mixer of its own for a role, the role is a group of the engine's main mixer.
float RoleLevel(const std::shared_ptr<engine::AudioMixer>& mixer, const char* mainParameter, float fallback) {
    // The role's own mixer wins outright; the main mixer is asked only when the role has none, and
    // under a different parameter name.
    if (mixer) return Level(mixer, fallback);
    float value = fallback;
    if (const auto& main = engine::AudioMixer::Main()) main->GetFloat(mainParameter, value);
    return value;
}
void SetRoleLevel(const std::shared_ptr<engine::AudioMixer>& mixer, const char* mainParameter, float value) {
    if (mixer) {
        SetLevel(mixer, value);
    } else if (const auto& main = engine::AudioMixer::Main()) {
        main->SetFloat(mainParameter, value);
    }
}

// The key a binding names; nothing for text that names no key.
std::optional<int> KeyFromName(const std::string& name) {
    const std::optional<engine::KeyCode> key = engine::KeyCodeFromName(name);
    // "None" is treated like an unknown name, so a saved binding cannot clear a key.
    if (!key || *key == engine::KeyCode::None) return std::nullopt;
    return static_cast<int>(*key);
}

// An empty name keeps the current key silently, while text that names no key keeps it with a
// warning.
void ApplyBinding(const std::string& name, const char* what, int& binding) {
    if (std::optional<int> key = KeyFromName(name)) {
        binding = *key;
    } else if (!name.empty()) {
        engine::Log::Warning(engine::Str("Saved key binding for ", what, " names no key (\"", name,
                                         "\"); the key stays as it is"));
    }
}

}  // namespace

void SavedValueBetweenScenes::SaveGameOptionsValues() {
    // Passing the kept level as fallback means a role with no mixer to read is saved with its
    // previous value, not zero.
    options_.mainVolumeSettings = RoleLevel(mixerMaster, MainMasterParameter, options_.mainVolumeSettings);
    options_.musicSettings = RoleLevel(musicMaster, MainMusicParameter, options_.musicSettings);
    options_.effectsSettings = RoleLevel(aquariumMixer, MainEffectsParameter, options_.effectsSettings);
    PlayerPrefs::SetString(PrefKeys::OptionsFile, engine::ToJson(options_));
}

void SavedValueBetweenScenes::LoadGameOptionsValue() {
    if (!PlayerPrefs::HasKey(PrefKeys::OptionsFile)) return;
    SavedOptionsData data;
    std::string error;
    if (!engine::FromJson(PlayerPrefs::GetString(PrefKeys::OptionsFile), data, &error)) {
        engine::Log::Error(engine::Str("Sound options could not be read, levels stay as they are: ", error));
        return;
    }
    // Kept as a whole, including the slider position, so a later save writes back whatever has not
    // changed since.
    options_ = data;
    SetRoleLevel(mixerMaster, MainMasterParameter, data.mainVolumeSettings);
    SetRoleLevel(musicMaster, MainMusicParameter, data.musicSettings);
    SetRoleLevel(aquariumMixer, MainEffectsParameter, data.effectsSettings);
    // These four have no main-mixer fallback; a missing one is simply skipped.
    for (const auto* mixer : {&guiMixer, &playerMixer, &fishMixer, &envoMixer}) SetLevel(*mixer, data.effectsSettings);
}

void SavedValueBetweenScenes::LoadPlayerControls() {
    if (!PlayerPrefs::HasKey(PrefKeys::ControlsFile)) return;
    SaveControlsData data;
    std::string error;
    if (!engine::FromJson(PlayerPrefs::GetString(PrefKeys::ControlsFile), data, &error)) {
        engine::Log::Error(engine::Str("Key bindings could not be read, keys stay as authored: ", error));
        return;
    }
    controls_ = data;
    // The shop key is an enum but bindings are written through an int reference, hence the local.
    // It starts as the current key, so an unusable name writes the same key back.
    int shopKey = static_cast<int>(KeyBindings::openShop);
    ApplyBinding(data.openShopCode, "the shop", shopKey);
    KeyBindings::openShop = static_cast<engine::KeyCode>(shopKey);
    ApplyBinding(data.forwardMoveCode, "forward", KeyBindings::forward);
    ApplyBinding(data.backwardMoveCode, "backward", KeyBindings::backward);
    ApplyBinding(data.leftMoveCode, "left", KeyBindings::left);
    ApplyBinding(data.rightMoveCode, "right", KeyBindings::right);
}

}  // namespace game
