#include "game/screens/AddRVButton.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Money.h"
#include "game/services/RewardedVideo.h"

namespace game {

void AddRVButton::OnEnable() {
    if (engine::Button* b = rvButton.get()) b->onClick.Add([this] { TryClaimAdReward(); }, this);
    if (engine::Text* label = rewardValueLabel.get()) label->SetText("+" + std::to_string(rewardValue));
    polling_ = StartCoroutine(Poll());
}

void AddRVButton::OnDisable() {
    StopCoroutine(polling_);
    if (engine::Button* b = rvButton.get()) b->onClick.RemoveOwner(this);
}

bool AddRVButton::IsPolling() const { return IsRoutineRunning(polling_); }

// Real seconds: the check goes on at any game speed. It ends while a video is in progress and
// starts again with the video's result (or with the next enable).
engine::Routine AddRVButton::Poll() {
    while (!isRvInProgress) {
        if (engine::Button* b = rvButton.get()) b->SetInteractable(AdsManager::Instance().CanShowRewardedAds());
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void AddRVButton::TryClaimAdReward() {
    isRvInProgress = true;
    if (!RewardedVideo::Request(this, rvButton.get(), [this](AdsManager::AdResult r) { HandleShowAdResult(r); })) {
        // The video went away between the last check and the tap: back to waiting for one, instead
        // of a button that stays off until the HUD is built again.
        isRvInProgress = false;
        ResumePolling();
    }
}

void AddRVButton::ResumePolling() {
    if (isActiveAndEnabled() && !IsRoutineRunning(polling_)) polling_ = StartCoroutine(Poll());
}

void AddRVButton::HandleShowAdResult(AdsManager::AdResult result) {
    if (result == AdsManager::AdResult::Completed) {
        if (Money* money = Money::Instance.get()) money->AddMoney(rewardValue, false);
    }
    isRvInProgress = false;
    RewardedVideo::Finish(rvButton.get());
    // Without this the button would no longer follow whether a video is ready, for the rest of the
    // session: a tap before the next video arrived would leave it off for good.
    ResumePolling();
}

}  // namespace game
