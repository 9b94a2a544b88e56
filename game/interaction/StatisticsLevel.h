#pragma once
// The stage page of the inspector for a fish or a plant: "Stage: " and the stage's name, a bar of the
// current step's satisfaction with its percentage, the time to the next stage, and a button that
// skips 30 minutes of growth after a rewarded video.
//
// While enabled it ticks four times a second (0.25 s of game time): it reads the inspected
// creature, and when the bar, which was below full when the page opened, fills up it closes and
// reopens the inspector on the creature, so the level-up panel comes up. The skip button is pressable
// only while a video can be shown, the creature is below its top level, no video of this page is
// under way and the creature gains satisfaction; a watched video grants 1800 s of the present rate
// at once (never past the next level's requirement).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/AdsManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class InspectorGuiManager;
class SatisfactionModule;

class StatisticsLevel : public engine::Component {
public:
    static constexpr int SecondsSkipForRv = 1800;
    static constexpr float TickSeconds = 0.25f;

    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::Image> expBarFg;  // filled image
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<engine::Text> expLabel;
    engine::Ref<engine::GameObject> nextStageTimerRoot;
    engine::Ref<engine::Text> nextStageTimer;
    engine::Ref<engine::Button> skipStageTimeButton;
    bool _wereInitDataStored = false;
    float _initFillValue = 0.0f;
    engine::RoutineHandle _tickerRoutine;
    bool isRvInProgress = false;
    game::SatisfactionModule* satisfactionModuleTarget = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // One tick: refresh from the inspected creature, then the reopen check.
    void PerformUpdate();
    void OnSkipStageTimePressed();
    void HandleShowAdResult(AdsManager::AdResult result);
    void SetNextStageTimer(bool isMaxLevel, int secondsToLevelUp);

    static std::string FishLevelToString(int level);
    static std::string PlantLevelToString(int level);
    // "--:--:--" at the top level or without gain (-1); else hh:mm:ss, "d.hh:mm:ss" from a day on.
    static std::string TimerText(bool isMaxLevel, int secondsToLevelUp);
    // The bar's fill: the current step's satisfaction over its size (0 when the step is empty).
    static float Fill(const SatisfactionModule& module);
    // floor(fill × 100) in "{0}%".
    static std::string PercentText(const SatisfactionModule& module);

private:
    engine::Routine Ticker();
    void Refresh(SatisfactionModule& module, bool isFish);
    int clickHandler_ = 0;
};

}  // namespace game
