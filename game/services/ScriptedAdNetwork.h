#pragma once
// An ad network that plays no video and answers as it is told: every shown rewarded video ends the
// same way, given by `outcome`. The game uses it when started with `--ad-video OUTCOME`, the tests
// to script each road. It records what the game asked of it.
//
//   completed     a video is ready once loaded; showing it earns the reward
//   skipped       a video is ready; it cannot be shown (the show-failed event)
//   failed        the network says a video is ready, but it has expired when the game goes to show
//                 it: the first readiness check of a frame finds a video, a second one in the same
//                 frame (the one a tap makes just before showing) finds none
//   closed-early  a video is ready; the player closes it before the reward is earned
//   never-ready   no video ever becomes ready
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/AdNetwork.h"

namespace game {

class ScriptedAdNetwork : public AdNetwork {
public:
    enum class Outcome { Completed, Skipped, Failed, ClosedEarly, NeverReady };

    // "completed", "skipped", "failed", "closed-early", "never-ready"; nothing for any other text.
    static std::optional<Outcome> ParseOutcome(std::string_view text);
    static const char* OutcomeName(Outcome outcome);

    Outcome outcome = Outcome::Completed;
    // False holds the outcome of a shown video until DeliverPending (a video still playing).
    bool deliverAtOnce = true;
    // A video is loaded and waiting. Like a real network, none is until the first load; showing
    // one uses it up.
    bool videoReady = false;

    // What the game asked for.
    bool initialized = false;
    std::string appKey;
    int rewardedLoads = 0;
    int rewardedShows = 0;
    int interstitialShows = 0;
    bool interstitialReady = false;
    bool bannerLoaded = false;
    bool bannerDisplayed = false;
    bool bannerDestroyed = false;
    std::optional<bool> consent;
    std::map<std::string, std::string> metaData;

    // Ends the video still playing with `outcome`; false when none is.
    bool DeliverPending();
    bool IsPlaying() const { return playing_; }

    void EnableClientSideCallbacks(bool) override {}
    void ValidateIntegration() override {}
    void Init(const std::string& key) override;
    bool IsRewardedVideoAvailable() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() override { return interstitialReady; }
    void LoadInterstitial() override { interstitialReady = true; }
    void ShowInterstitial() override;
    void LoadBanner() override { bannerLoaded = true; }
    void DisplayBanner() override { bannerDisplayed = true; }
    void HideBanner() override { bannerDisplayed = false; }
    void DestroyBanner() override;
    void SetConsent(bool given) override { consent = given; }
    void SetMetaData(const std::string& key, const std::string& value) override { metaData[key] = value; }

private:
    void Deliver();

    bool playing_ = false;
    int lastCheckedFrame_ = -1;
};

}  // namespace game
