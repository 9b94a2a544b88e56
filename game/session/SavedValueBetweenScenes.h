#pragma once
// Values that outlive scene loads: the game-speed factor, the preference-backed developer options
// and balances, the sound options record and the optional key bindings.
//
// The preference-backed properties read and write the store on every call, without a cache, so
// whatever wrote the store last (another screen, a reset) is what the next read sees.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/session/SaveControlsData.h"
#include "game/session/SavedOptionsData.h"

namespace engine {
class AudioMixer;
}

namespace game {

class SavedValueBetweenScenes : public engine::SingleInstance<SavedValueBetweenScenes> {
public:
    // The first instance; a second one destroys its own object when created.
    static inline engine::Ref<SavedValueBetweenScenes>& Instance = instance_;

    // The integer game-speed factor: 1 when the program starts, then "TimeScaleSpeed" ×
    // "InCodeSpeed" whenever either is set. Frame-time based life simulation (water temperature,
    // fish, plants, settling of placed objects) multiplies by it.
    static int SpeedAcceleration;

    // Editor-set mixers; each exposes "MusicVol". The effects mixers all take the tank-sounds level.
    std::shared_ptr<engine::AudioMixer> mixerMaster;
    std::shared_ptr<engine::AudioMixer> musicMaster;
    std::shared_ptr<engine::AudioMixer> aquariumMixer;
    std::shared_ptr<engine::AudioMixer> guiMixer;
    std::shared_ptr<engine::AudioMixer> playerMixer;
    std::shared_ptr<engine::AudioMixer> fishMixer;
    std::shared_ptr<engine::AudioMixer> envoMixer;
    static constexpr const char* MixerParameter = "MusicVol";
    // A role without a mixer of its own is a group of the engine's main mixer, with these parameters.
    static constexpr const char* MainMasterParameter = "MasterVol";
    static constexpr const char* MainMusicParameter = "MusicVol";
    static constexpr const char* MainEffectsParameter = "SFXVol";

    // Tool name -> owned flag / scene object, handed to the shop's tool registry. Nothing fills them.
    std::map<std::string, bool> boughtObjectList;
    std::map<std::string, engine::Ref<engine::GameObject>> boughtPhysicalObjectList;
    std::map<std::string, bool>& GetCurrentBoughtObjectList() { return boughtObjectList; }
    std::map<std::string, engine::Ref<engine::GameObject>>& GetCurrentPhysicalObjectList() {
        return boughtPhysicalObjectList;
    }

    // ---- preference-backed properties ----
    static bool IsDevModeEnabled();  // "DevModeEnabledNew" equals 1
    static void SetIsDevModeEnabled(bool value);
    static int TimeScaleSpeed();
    // Stores the value, then sets SpeedAcceleration from the two stored speeds.
    static void SetTimeScaleSpeed(int value);
    static int InCodeSpeed();
    static void SetInCodeSpeed(int value);
    static bool IsFishParamsTracked();  // "FishParametersTracked" equals 1: fish can die
    static void SetIsFishParamsTracked(bool value);
    static int Money();
    static void SetMoney(int value);
    static int LifetimeMoney();
    static void SetLifetimeMoney(int value);
    static int Gems();
    static void SetGems(int value);
    static int LifetimeGems();
    static void SetLifetimeGems(int value);

    // ---- sound options and key bindings ----
    // Keeps the object across scene loads, then reads the key bindings and the sound options.
    void Awake() override;

    // Writes the mixer levels and the slider position to "OptionsFile".
    void SaveGameOptionsValues();
    // The master slider's position, written with the next SaveGameOptionsValues.
    void SetMainVolumeSliderValue(float value) { options_.mainVolumeSliderValue = value; }
    // Applies "OptionsFile", when present, to the mixers and the master slider.
    void LoadGameOptionsValue();
    // Applies "ControlsFile", when present, to the shop key and the four camera move keys. A binding
    // whose text names no key (or "None") leaves that key as it is.
    void LoadPlayerControls();

    // What the two records were last read as (tests and the settings screen look at them).
    const SavedOptionsData& LastOptions() const { return options_; }
    const SaveControlsData& LastControls() const { return controls_; }

private:
    static void UpdateSpeedAcceleration();

    SavedOptionsData options_;
    SaveControlsData controls_;
};

}  // namespace game
