/*
 * Keeps the growth page of the inspected creature current and offers a rewarded video that skips
 * waiting time. While enabled, a ticker calls PerformUpdate, which looks the creature up again and
 * hands it to Refresh for the bar, labels, timer and button. Refresh also remembers the
 * satisfaction module that a button press relies on. The press raises isRvInProgress, which keeps
 * the button disabled until HandleShowAdResult clears it.
 */
#include "game/interaction/StatisticsLevel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/SatisfactionModule.h"
#include "game/interaction/InspectedCreature.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/services/RewardedVideo.h"

namespace game {

std::string StatisticsLevel::FishLevelToString(int level) {
    switch (level) {
        case 3: return "Adult";
        case 2: return "Juvenile";
        // Any level other than 2 or 3 gets the lowest stage name.
        default: return "Baby";
    }
}

std::string StatisticsLevel::PlantLevelToString(int level) {
    switch (level) {
        case 3: return "Big";
        case 2: return "Medium";
        default: return "Small";
    }
}

std::string StatisticsLevel::TimerText(bool isMaxLevel, int secondsToLevelUp) {
    // -1 stands for no known time and shows dashes, as the maximum level does. Other negative
    // values count as 0.
    if (isMaxLevel || secondsToLevelUp == -1) return "--:--:--";
    const long long total = secondsToLevelUp < 0 ? 0 : secondsToLevelUp;
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    char buffer[48];
    if (days > 0) {
        // The day part appears from 24 hours on: 93784 seconds gives 1.02:03:04.
        std::snprintf(buffer, sizeof buffer, "%lld.%02lld:%02lld:%02lld", days, hours, minutes, seconds);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    }
    return buffer;
}

float StatisticsLevel::Fill(const SatisfactionModule& module) {
    const float need = module.GetNextLevelSatisfactionRequirement();
    // A requirement of 0 gives an empty bar instead of a division by zero. The result is not
    // capped at 1.
    return need > 0.0f ? module.GetCurrentLevelSatisfaction() / need : 0.0f;
}

std::string StatisticsLevel::PercentText(const SatisfactionModule& module) {
    const float need = module.GetNextLevelSatisfactionRequirement();
    const double share = need > 0.0f ? static_cast<double>(module.GetCurrentLevelSatisfaction()) / need : 0.0;
    // Rounded down, so a share of 0.996 reads 99% and 100% appears once the requirement is really
    // met.
    return std::to_string(static_cast<long long>(std::floor(share * 100.0))) + "%";
}

void StatisticsLevel::OnEnable() {
    _tickerRoutine = StartCoroutine(Ticker());
    if (engine::Button* button = skipStageTimeButton.get())
        clickHandler_ = button->onClick.Add([this] { OnSkipStageTimePressed(); });
}

void StatisticsLevel::OnDisable() {
    // Makes the first tick after the next opening record a new starting fill.
    _wereInitDataStored = false;
    if (engine::Button* button = skipStageTimeButton.get()) button->onClick.Remove(clickHandler_);
    clickHandler_ = 0;
    if (_tickerRoutine) StopCoroutine(_tickerRoutine);
    _tickerRoutine = {};
}

engine::Routine StatisticsLevel::Ticker() {
    while (true) {
        // Updating before the wait fills the page without a delay of one tick.
        PerformUpdate();
        co_await engine::WaitForSeconds(TickSeconds);
    }
}

void StatisticsLevel::PerformUpdate() {
    const InspectedCreature creature = InspectedCreature::Of(inspectorGuiManager.get());
    if (!creature.satisfaction) return;
    Refresh(*creature.satisfaction, creature.fish != nullptr);
    // Read after Refresh, so this is the fill just given to the bar; without a bar it is worked
    // out directly.
    const float fill = expBarFg ? expBarFg->fillAmount() : Fill(*creature.satisfaction);
    if (!_wereInitDataStored) {
        // The first tick just records the fill. A creature that is already full when the page
        // opens therefore does not trigger the reopening below.
        _initFillValue = fill;
        _wereInitDataStored = true;
    } else if (_initFillValue < 1.0f && fill >= 1.0f) {
        // Ready to grow while the player watches: reopening brings up the level-up panel.
        _initFillValue = fill;
        // The stored fill is already at 1 or more here, so later ticks do not reopen the window
        // again.
        if (InspectItem* item = creature.item) {
            item->ExitFromInspectorWindow();
            item->InspectorEvent();
        }
    }
}

void StatisticsLevel::Refresh(SatisfactionModule& module, bool isFish) {
    satisfactionModuleTarget = &module;
    if (expBarFg) expBarFg->SetFillAmount(Fill(module));
    const int level = module.Level();
    if (levelLabel) levelLabel->SetText("Stage: " + (isFish ? FishLevelToString(level) : PlantLevelToString(level)));
    if (expLabel) expLabel->SetText(PercentText(module));
    if (nextStageTimerRoot) nextStageTimerRoot->SetActive(!module.IsMaxLevel());
    SetNextStageTimer(module.IsMaxLevel(), module.SecondsToLevelUp());
    if (engine::Button* button = skipStageTimeButton.get()) {
        // Checked again on each tick. A video must be available, the stage below the maximum, no
        // request running and satisfaction rising.
        button->SetInteractable(AdsManager::Instance().CanShowRewardedAds() && !module.IsMaxLevel() &&
                                !isRvInProgress && module.GetSatisfactionIncrease() > 0.0f);
    }
}

void StatisticsLevel::SetNextStageTimer(bool isMaxLevel, int secondsToLevelUp) {
    if (nextStageTimer) nextStageTimer->SetText(TimerText(isMaxLevel, secondsToLevelUp));
}

void StatisticsLevel::OnSkipStageTimePressed() {
    if (!satisfactionModuleTarget) return;
    // Set before the request, so a callback that ran at once would still leave the flag cleared.
    isRvInProgress = true;
    if (!RewardedVideo::Request(this, skipStageTimeButton.get(),
                                [this](AdsManager::AdResult result) { HandleShowAdResult(result); })) {
        // No video to show: the next tick offers the button again when one is ready.
        isRvInProgress = false;
    }
}

void StatisticsLevel::HandleShowAdResult(AdsManager::AdResult result) {
    // The creature shown now (read again: the one the page last saw may be gone by the video's end).
    const InspectedCreature creature = InspectedCreature::Of(inspectorGuiManager.get());
    // May be null when no creature is shown any more. The reward is then dropped, but the button
    // and the flag are still restored below.
    satisfactionModuleTarget = creature.satisfaction;
    // Any result other than Completed gives no skip.
    if (result == AdsManager::AdResult::Completed && satisfactionModuleTarget)
        satisfactionModuleTarget->SkipSatisfactionGeneration(SecondsSkipForRv);
    RewardedVideo::Finish(skipStageTimeButton.get());
    isRvInProgress = false;
}

}  // namespace game
