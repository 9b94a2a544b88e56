#pragma once
// The developer's cheat panel: add money, gems and experience, set the two speed factors
// ("TimeScaleSpeed", "InCodeSpeed"), switch the inspector's developer options ("DevModeEnabledNew")
// and fish death ("FishParametersTracked"), and reset all progress.
//
// It exists only in developer mode (the program's --developer flag sets DeveloperMode). Then F2, or
// three fingers on the screen at once, opens and closes it. The panel is the component's object,
// inactive while closed; the component itself sits on an always-active holder.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DeveloperPanel : public engine::Component {
public:
    static bool DeveloperMode;
    static constexpr int SpeedSteps[] = {1, 2, 5, 10};

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> timeScaleLabel;
    engine::Ref<engine::Text> inCodeSpeedLabel;
    engine::Ref<engine::Text> developerOptionsLabel;
    engine::Ref<engine::Text> fishDeathLabel;
    engine::Ref<engine::Text> statusLabel;

    void Toggle();
    bool IsOpen() const;

    void AddMoney(int amount);
    void AddGems(int amount);
    void AddExperience(int amount);
    // 1, 2, 5, 10, then 1 again.
    void CycleTimeScale();
    void CycleInCodeSpeed();
    void ToggleDeveloperOptions();
    void ToggleFishDeath();
    // Asks first (in the shared popup when there is one), then deletes every preference key and
    // starts the game scene again.
    void ResetProgress();
    void ResetProgressConfirmed();

    // Rewrites the labels from the store.
    void Refresh();
    void Update() override;

    static int NextSpeed(int current);
};

}  // namespace game
