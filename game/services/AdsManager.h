#pragma once
// The game's adverts: rewarded videos (skip a growth timer, double a level-up payout, money from the
// HUD's video button) and, for completeness, interstitial, banner and shop-ad operations that no
// part of the game calls yet. One instance for the life of the process, made on first use. It
// reaches the ad network through AdNetwork; until a network is installed a ScriptedAdNetwork with
// a video ready answers (tests, tools).
//
// Ads removed ("rv_ads_removed" = 1, any other value or none means not removed): every rewarded
// request completes at once without a video, and CanShowRewardedAds() is true without one.
//
// At most one rewarded video is pending: a new ShowRewardedAd replaces the stored callback, and the
// caller whose callback was replaced gets no result. The stored callback is called once and cleared.
// A video the player closes before earning the reward delivers Skipped (nothing is paid, the
// caller's button comes back).
//
// Callers follow one pattern, written once in RewardedVideo.h.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "game/services/AdNetwork.h"

namespace game {

class ScriptedAdNetwork;

enum class AdType { Interstitial = 0, Rv = 1 };

class AdsManager {
public:
    enum class AdResult { Failed = 0, Completed = 1, Skipped = 2 };
    using AdResultCallback = std::function<void(AdResult)>;

    static constexpr int MAX_SHOP_ADS_COUNT = 10;
    static constexpr const char* RV_ADS_REMOVED_KEY = "rv_ads_removed";

    static AdsManager& Instance();

    engine::Action<> OnAdsRemoved;
    AdResultCallback storedRewardedAdCallback;
    int m_DefaultAdsShowedNum = 0;
    engine::DateTime m_LastInterstitialAdDateTime = engine::DateTime::MinValue();
    engine::DateTime m_LastRewardedAdDateTime = engine::DateTime::MinValue();
    engine::DateTime m_LastShopAdShowedDateTime = engine::DateTime::MinValue();
    bool IsBannerAdVisible = true;
    int interstitialShowDelay = 5;  // minutes
    // The wait in minutes before the next shop ad, by the number of shop ads already shown.
    std::vector<int> m_WaitForDefaultAdPolicy{5, 5, 5, 10, 10, 15, 15, 30, 60, 60};

    // The network from now on (the previous one is dropped with its pending video). When the
    // manager was already started, the new network is started too.
    void SetNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork& Network();
    // Installs a fresh ScriptedAdNetwork and returns it, for a test to set up and inspect.
    ScriptedAdNetwork& UseScripted();

    // Starts the network (once; the consent flow calls it when ads may be requested).
    void Initialize();
    bool WasInitialized() const { return initialized_; }

    void LoadRewardedAd();
    bool CanShowRewardedAds();
    // Plays a video and reports its outcome once through `callback`.
    void ShowRewardedAd(AdResultCallback callback);
    bool IsRewardedAdReady();
    bool IsAdsRemoved() const;
    bool HasAdsRemoved() const { return IsAdsRemoved(); }

    void ShowInterstitialAd(bool skipLastDisplayCheck);
    bool PerformInterstitialLastDisplayCheck(bool skipLastDisplayCheck) const;
    bool CanShowInterstitialAd();
    void LoadInterstitialAd();

    void ShowBannerAd();
    void HideBannerAd();

    bool CanShowShopAd();
    engine::DateTime GetNextShopAdTime() const;

    // Records now as the start of the last rewarded video.
    void IncreaseWatchedRvAds();
    // The same as the network's reward-earned event.
    void ClaimRewardedAdRewards();
    void RemoveAds();
    void SetPermission(bool isPersonalizationAllowed);
    void ClearSavedData();

    void Reset();

private:
    void Subscribe();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    void OnRewardedAdClosedEarly();
    void Deliver(AdResult result);
    void SetPrivacyMetaData(const char* value);

    std::unique_ptr<AdNetwork> network_;
    bool initialized_ = false;
};

}  // namespace game
