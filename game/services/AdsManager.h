#pragma once
// The start of the ad network, as far as the consent flow needs it: start it, ask it to have a
// rewarded video ready, tell it consent was given. One process-wide instance. Playing a rewarded
// video and paying for it are not part of this.
namespace game {

class AdsManager {
public:
    static AdsManager& Instance();

    void Initialize();
    void LoadRewardedAd();
    void SetConsent(bool given);

    bool WasInitialized() const { return initialized_; }
    bool IsRewardedAdRequested() const { return rewardedRequested_; }
    bool HasConsent() const { return consent_; }

    void Reset();

private:
    bool initialized_ = false;
    bool rewardedRequested_ = false;
    bool consent_ = false;
};

}  // namespace game
