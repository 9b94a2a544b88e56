#pragma once
// The ad network the game's adverts come from, as AdsManager sees it: start it with the game's
// application key, fetch and play rewarded videos, interstitials and a banner, pass on consent.
// Everything is called on the main thread and every event arrives on it.
//
// After ShowRewardedVideo exactly one of the rewarded events follows: the reward was earned, the
// video could not be shown, or the player closed it before earning the reward. A network may raise
// it from inside ShowRewardedVideo or on a later frame.
#include <functional>
#include <string>

namespace game {

class AdNetwork {
public:
    struct RewardedEvents {
        std::function<void()> rewardEarned;
        std::function<void()> showFailed;
        std::function<void()> closedEarly;
    };

    virtual ~AdNetwork() = default;

    virtual void EnableClientSideCallbacks(bool enabled) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void Init(const std::string& appKey) = 0;
    // Replaces the handlers of the rewarded events.
    void SubscribeRewarded(RewardedEvents events) { rewarded_ = std::move(events); }

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    // A banner of the standard size at the top of the screen.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void SetConsent(bool given) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;

protected:
    // Copies of the handlers are called, so a handler may subscribe again or replace the network.
    void RaiseRewardEarned() { Raise(rewarded_.rewardEarned); }
    void RaiseShowFailed() { Raise(rewarded_.showFailed); }
    void RaiseClosedEarly() { Raise(rewarded_.closedEarly); }

private:
    static void Raise(const std::function<void()>& handler) {
        if (auto copy = handler) copy();
    }
    RewardedEvents rewarded_;
};

}  // namespace game
