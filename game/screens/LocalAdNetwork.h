#pragma once
// The ad network of the desktop game: its rewarded videos are our own short clips
// (RewardedVideoClip), each with another aquarium tip. A load makes a clip ready a moment later
// (LoadSeconds of unscaled frame time), as a fetched video would be; showing it plays it full-screen, and the
// reward is earned when it has played to its end. A clip closed before its end reports the early
// close. It has no interstitials and no banner.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/services/AdNetwork.h"

namespace game {

class RewardedVideoClip;

class LocalAdNetwork : public AdNetwork {
public:
    static constexpr float LoadSeconds = 0.5f;

    explicit LocalAdNetwork(float clipLength = 0.0f);
    ~LocalAdNetwork() override;

    // The clip on screen, or nullptr.
    RewardedVideoClip* Playing() const;

    void EnableClientSideCallbacks(bool) override {}
    void ValidateIntegration() override {}
    void Init(const std::string& appKey) override;
    bool IsRewardedVideoAvailable() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void LoadBanner() override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void SetConsent(bool given) override;
    void SetMetaData(const std::string& key, const std::string& value) override;

private:
    float clipLength_;
    bool loaded_ = false;
    float readyAt_ = 0;
    int nextTip_ = 0;
    engine::Ref<RewardedVideoClip> playing_;
    // Clips hold this weakly, so one outliving the network reports to nobody.
    std::shared_ptr<LocalAdNetwork*> self_;
};

}  // namespace game
