// Rewarded videos from the caller's side (the ads-removed key, every outcome of the network, the
// early close, two buttons asking at once) and the timing rules of interstitials and shop ads.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideo.h"
#include "game/services/ScriptedAdNetwork.h"
#include "game/services/Services.h"

namespace game {
namespace {

using AdResult = AdsManager::AdResult;
using Outcome = ScriptedAdNetwork::Outcome;
using engine::PlayerPrefs;

// A rewarded button as the game's panels have one: it pays `reward` coins into `paid` for a watched
// video and records every result its handler got.
struct RewardedCaller {
    // The engine owns both objects. The pointers are dead once the object is destroyed or the
    // runtime is reset.
    engine::GameObject* go = nullptr;
    engine::Button* button = nullptr;
    int paid = 0;
    std::vector<AdResult> results;

    // Creates a real button, because the tests read from its interactable state whether the caller
    // can ask again.
    explicit RewardedCaller(const char* name) {
        go = engine::GameObject::Create(name);
        button = go->AddComponent<engine::Button>();
    }
    // True means the request was taken up, by a video or at once when ads are removed. The handler
    // holds a pointer to this caller, so the caller has to outlive a request that is still open.
    bool Tap() {
        return RewardedVideo::Request(button, button, [this](AdResult r) {
            results.push_back(r);
            if (r == AdResult::Completed) paid += 50;
            // Runs for each result and not just a paid one, since the button has to come back
            // after a skipped or failed video too.
            RewardedVideo::Finish(button);
        });
    }
};

// Sets the outcome before the network is started and the first video is loaded, so that NeverReady
// already applies to that load. It leaves rewardedLoads at 1, which the counts in the tests
// include.
ScriptedAdNetwork& StartedNetwork(Outcome outcome) {
    ScriptedAdNetwork& net = AdsManager::Instance().UseScripted();
    net.outcome = outcome;
    AdsManager::Instance().Initialize();
    AdsManager::Instance().LoadRewardedAd();
    return net;
}

// Checks the key against exactly 1. Other non-zero values such as 2 and -1 leave ads on.
TEST(AdsManager, OnlyTheValueOneUnderTheKeyRemovesAds) {
    struct Case {
        std::optional<int> stored;
        bool removed;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Clears the key of the case before, so that the absent case really has no value stored.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("rv_ads_removed", *c.stored);
        ScriptedAdNetwork& net = AdsManager::Instance().UseScripted();  // started, but no video loaded
        AdsManager::Instance().Initialize();
        AdsManager& ads = AdsManager::Instance();
        EXPECT_EQ(ads.IsAdsRemoved(), c.removed);
        EXPECT_EQ(ads.HasAdsRemoved(), c.removed);
        // With no video loaded, the removed ads are the one thing that can make a reward
        // available, so the answer equals c.removed.
        EXPECT_EQ(ads.CanShowRewardedAds(), c.removed) << "no video is loaded";

        RewardedCaller caller("Caller");
        EXPECT_EQ(caller.Tap(), c.removed);
        if (c.removed) {
            // Completed at once, paid, and no video was played or fetched.
            EXPECT_EQ(caller.results, std::vector<AdResult>{AdResult::Completed});
            EXPECT_EQ(caller.paid, 50);
            EXPECT_TRUE(caller.button->interactable());
            EXPECT_EQ(net.rewardedShows, 0);
            EXPECT_EQ(net.rewardedLoads, 0);
        } else {
            EXPECT_TRUE(caller.results.empty());
            EXPECT_FALSE(caller.button->interactable()) << "nothing to show: the button stays off";
        }
        // Gives the next case a fresh runtime. The caller's pointers and the network reference are
        // not used after this and are fetched anew at the top of the loop.
        engine::Runtime::Get().Reset();
    }
}

// Runs one tap per outcome, with the result delivered inside the tap. A handler called twice would
// show up as a second entry in results.
TEST(AdsManager, EveryOutcomeOfTheNetworkReachesTheCallerOnce) {
    struct Case {
        Outcome outcome;
        bool asked;                      // a video was asked for
        std::vector<AdResult> results;   // what the caller's handler got
        int paid;
        bool buttonBack;
    };
    // A watched video pays 50 and the other outcomes pay nothing. NeverReady differs from Failed:
    // no video is asked for, so the handler gets no result and the button stays off.
    const Case cases[] = {
        {Outcome::Completed, true, {AdResult::Completed}, 50, true},
        {Outcome::Skipped, true, {AdResult::Skipped}, 0, true},
        {Outcome::Failed, true, {AdResult::Failed}, 0, true},
        // The mended fault: a video closed before its end used to deliver nothing, so the button
        // stayed off for good. It now delivers Skipped: no pay, the button back.
        {Outcome::ClosedEarly, true, {AdResult::Skipped}, 0, true},
        {Outcome::NeverReady, false, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ScriptedAdNetwork::OutcomeName(c.outcome));
        ScriptedAdNetwork& net = StartedNetwork(c.outcome);
        RewardedCaller caller("Caller");
        EXPECT_EQ(caller.Tap(), c.asked);
        EXPECT_EQ(caller.results, c.results);
        EXPECT_EQ(caller.paid, c.paid);
        EXPECT_EQ(caller.button->interactable(), c.buttonBack);
        // The stored callback has to be empty after each outcome, or a later video could pay this
        // caller again.
        EXPECT_FALSE(AdsManager::Instance().storedRewardedAdCallback) << "nothing is left waiting";
        // Only a video that was really played goes on the record; after any result the next is fetched.
        EXPECT_EQ(net.rewardedShows, c.outcome == Outcome::Failed || !c.asked ? 0 : 1);
        // One load comes from StartedNetwork. A result of any kind brings a second one, so
        // NeverReady stays at 1.
        EXPECT_EQ(net.rewardedLoads, c.asked ? 2 : 1);
        engine::Runtime::Get().Reset();
    }
}

// Splits the tap from its result, to look at the time in between when the video is playing.
TEST(AdsManager, AVideoClosedEarlyWhilePlayingPaysNothingAndGivesTheButtonBack) {
    ScriptedAdNetwork& net = StartedNetwork(Outcome::ClosedEarly);
    // Holds the result back until DeliverPending is called, so the tap returns with the video
    // still running.
    net.deliverAtOnce = false;
    RewardedCaller caller("Caller");
    ASSERT_TRUE(caller.Tap());
    EXPECT_TRUE(net.IsPlaying());
    EXPECT_FALSE(caller.button->interactable()) << "off while the video plays";
    EXPECT_TRUE(caller.results.empty());

    ASSERT_TRUE(net.DeliverPending());
    EXPECT_EQ(caller.results, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_EQ(caller.paid, 0);
    EXPECT_TRUE(caller.button->interactable());

    // The button works again: the next video, watched to the end, pays.
    net.outcome = Outcome::Completed;
    // This tap can succeed only because the next video was fetched after the early close.
    ASSERT_TRUE(caller.Tap());
    ASSERT_TRUE(net.DeliverPending());
    EXPECT_EQ(caller.paid, 50);
}

// The manager has room for one waiting callback, so a second request overwrites the first. The one
// result goes to the second caller, and the first gets neither coins nor its button back.
TEST(AdsManager, TwoQuickTapsOnTwoButtonsOnlyTheSecondGetsAResult) {
    ScriptedAdNetwork& net = StartedNetwork(Outcome::Completed);
    net.deliverAtOnce = false;
    RewardedCaller first("First"), second("Second");
    ASSERT_TRUE(first.Tap());
    // The first tap used up the loaded video. Without a second one the next tap would be refused
    // and nothing would be replaced.
    net.videoReady = true;  // the network had a second video at hand
    ASSERT_TRUE(second.Tap());
    ASSERT_TRUE(net.DeliverPending());

    EXPECT_TRUE(first.results.empty()) << "its callback was replaced by the second request";
    EXPECT_EQ(first.paid, 0);
    EXPECT_FALSE(first.button->interactable());
    EXPECT_EQ(second.results, std::vector<AdResult>{AdResult::Completed});
    EXPECT_EQ(second.paid, 50);
    EXPECT_TRUE(second.button->interactable());
}

// The network still delivers its result, but the handler must not run once its owner is gone,
// because a handler may point into the destroyed object.
TEST(AdsManager, AResultForACallerDestroyedMeanwhileIsDropped) {
    ScriptedAdNetwork& net = StartedNetwork(Outcome::Completed);
    net.deliverAtOnce = false;
    RewardedCaller caller("Caller");
    int handled = 0;
    // Asks directly instead of through Tap, so that the count is kept outside the caller and can
    // be read after the destruction.
    ASSERT_TRUE(RewardedVideo::Request(caller.button, caller.button, [&handled](AdResult) { ++handled; }));
    engine::DestroyImmediate(caller.go);
    EXPECT_TRUE(net.DeliverPending());
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(AdsManager::Instance().storedRewardedAdCallback);
}

// The limit itself counts as waited: 299 s after the last one is refused and 300 s passes.
// MinValue stands for never shown and passes, and the skip flag passes even after 3 minutes.
TEST(AdsManager, TheInterstitialWaitsFiveWholeMinutesAfterTheLastOne) {
    const engine::DateTime now = engine::DateTime::FromParts(2026, 12, 24, 12, 0, 0);
    // The clock stands still, so the ages in the table are exact to the second.
    engine::Clock::SetFixed(now);
    struct Case {
        const char* name;
        engine::DateTime last;
        bool skip;
        bool passes;
    };
    const Case cases[] = {
        {"never shown", engine::DateTime::MinValue(), false, true},
        {"3 minutes ago", now.AddSeconds(-3 * 60), false, false},
        {"4 min 59 s ago", now.AddSeconds(-299), false, false},
        {"5 minutes ago", now.AddSeconds(-300), false, true},
        {"60 minutes ago", now.AddSeconds(-60 * 60), false, true},
        {"3 minutes ago, check skipped", now.AddSeconds(-3 * 60), true, true},
    };
    AdsManager& ads = AdsManager::Instance();
    ScriptedAdNetwork& net = ads.UseScripted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.m_LastInterstitialAdDateTime = c.last;
        EXPECT_EQ(ads.PerformInterstitialLastDisplayCheck(c.skip), c.passes);
        // Makes an ad ready in each round, so that the waiting time alone decides whether it is
        // shown.
        net.interstitialReady = true;
        const int shownBefore = net.interstitialShows;
        ads.ShowInterstitialAd(c.skip);
        EXPECT_EQ(net.interstitialShows - shownBefore, c.passes ? 1 : 0);
        // A shown ad stamps the present time. A refused one leaves the old time, or repeated
        // attempts would keep pushing the wait further away.
        EXPECT_EQ(ads.m_LastInterstitialAdDateTime, c.passes ? now : c.last);
    }
    // Never without one ready, nor with ads removed.
    ads.m_LastInterstitialAdDateTime = engine::DateTime::MinValue();
    net.interstitialReady = false;
    // The time check is skipped in both of these calls, so the first is stopped by the missing ad
    // and the second by the removed ads.
    ads.ShowInterstitialAd(true);
    net.interstitialReady = true;
    PlayerPrefs::SetInt("rv_ads_removed", 1);
    ads.ShowInterstitialAd(true);
    // Four cases in the table pass: never shown, 5 minutes, 60 minutes and the skipped check. The
    // last two calls add nothing.
    EXPECT_EQ(net.interstitialShows, 4);
}

// Starting the network sets the time of the last interstitial to now, although none was shown. A
// new session therefore begins with the full wait, and it ends at exactly five minutes.
TEST(AdsManager, StartingTheNetworkHoldsBackInterstitialsForFiveMinutes) {
    const engine::DateTime start = engine::DateTime::FromParts(2026, 12, 24, 12, 0, 0);
    engine::Clock::SetFixed(start);
    AdsManager& ads = AdsManager::Instance();
    ScriptedAdNetwork& net = ads.UseScripted();
    ads.Initialize();
    EXPECT_TRUE(net.initialized);
    EXPECT_EQ(net.appKey.size(), 9u);
    EXPECT_FALSE(ads.PerformInterstitialLastDisplayCheck(false));
    engine::Clock::Advance(engine::TimeSpan::FromMinutes(5));
    EXPECT_TRUE(ads.PerformInterstitialLastDisplayCheck(false));
}

// The wait grows with the number of shop ads shown, from 5 minutes at 0 to 60 minutes at 9. A
// count of 10 can still show one after the wait, while 11 and above cannot, however long the wait.
TEST(AdsManager, ShopAdWaitFollowsTheCountOfShopAdsShown) {
    const engine::DateTime last = engine::DateTime::FromParts(2026, 12, 24, 12, 0, 0);
    struct Case {
        int count;
        int waitMinutes;
        bool canShowAfterTheWait;
    };
    const Case cases[] = {{0, 5, true},  {3, 10, true},  {7, 30, true},  {9, 60, true},
                          {10, 60, true}, {11, 60, false}, {40, 60, false}};
    AdsManager& ads = AdsManager::Instance();
    ScriptedAdNetwork& net = ads.UseScripted();
    net.videoReady = true;
    ads.m_LastShopAdShowedDateTime = last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ads.m_DefaultAdsShowedNum = c.count;
        EXPECT_EQ(ads.GetNextShopAdTime(), last.AddSeconds(c.waitMinutes * 60.0));
        engine::Clock::SetFixed(last.AddSeconds(c.waitMinutes * 60.0));
        // Unlike the interstitial, the exact end of the wait is still too early. With count 3 the
        // answer is no at 10 minutes and yes one second later.
        EXPECT_FALSE(ads.CanShowShopAd()) << "not before the wait is over";
        engine::Clock::SetFixed(last.AddSeconds(c.waitMinutes * 60.0 + 1));
        EXPECT_EQ(ads.CanShowShopAd(), c.canShowAfterTheWait);
    }
    // Nothing without a video ready, unless ads are removed.
    ads.m_DefaultAdsShowedNum = 3;
    net.videoReady = false;
    EXPECT_FALSE(ads.CanShowShopAd());
    PlayerPrefs::SetInt("rv_ads_removed", 1);
    EXPECT_TRUE(ads.CanShowShopAd());
    EXPECT_EQ(ads.m_DefaultAdsShowedNum, 3) << "no check advances the count";
}

// Showing is refused while the visible flag is set, and the flag starts set, so the first call
// does nothing. Hiding clears the flag and the next call loads and displays a banner.
TEST(AdsManager, TheBannerShowsOnlyAfterBeingHiddenAndRemovingAdsDestroysIt) {
    AdsManager& ads = AdsManager::Instance();
    ScriptedAdNetwork& net = ads.UseScripted();
    ads.ShowBannerAd();
    EXPECT_FALSE(net.bannerDisplayed) << "the flag starts true, as if one were shown";
    ads.HideBannerAd();
    EXPECT_FALSE(ads.IsBannerAdVisible);
    ads.ShowBannerAd();
    EXPECT_TRUE(net.bannerLoaded);
    EXPECT_TRUE(net.bannerDisplayed);
    EXPECT_TRUE(ads.IsBannerAdVisible);

    int notified = 0;
    ads.OnAdsRemoved.Add([&] { ++notified; });
    // One call has to do three things: store the key, take the banner down for good and tell the
    // listeners once.
    ads.RemoveAds();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("rv_ads_removed"), 1);
    EXPECT_TRUE(ads.IsAdsRemoved());
    EXPECT_FALSE(net.bannerDisplayed);
    EXPECT_TRUE(net.bannerDestroyed);
    // Hiding before showing is the order that brought up a banner above. This time the removed ads
    // are what differs, so the refusal comes from them.
    ads.HideBannerAd();
    ads.ShowBannerAd();
    EXPECT_FALSE(net.bannerDisplayed) << "no banner once ads are removed";
}

// The keys are worded as refusals, so they carry the opposite of the permission: granted writes
// "false" to all three and denied writes "true".
TEST(AdsManager, PermissionSetsConsentAndThePrivacyKeys) {
    AdsManager& ads = AdsManager::Instance();
    ScriptedAdNetwork& net = ads.UseScripted();
    const char* keys[] = {"do_not_sell", "is_child_directed", "is_deviceid_optout"};
    ads.SetPermission(true);
    EXPECT_EQ(net.consent, true);
    for (const char* k : keys) EXPECT_EQ(net.metaData[k], "false") << k;
    ads.SetPermission(false);
    EXPECT_EQ(net.consent, false);
    for (const char* k : keys) EXPECT_EQ(net.metaData[k], "true") << k;
    // Grants permission again first, so that the refusal seen next must come from ClearSavedData
    // and not from the earlier call.
    ads.SetPermission(true);
    ads.ClearSavedData();
    EXPECT_EQ(net.consent, false);
    for (const char* k : keys) EXPECT_EQ(net.metaData[k], "true") << k;
}

// Consent is withdrawn after the first video was loaded. That video still plays and pays, but no
// other is fetched after it, so no further reward can be offered.
TEST(AdsManager, NoNextVideoIsFetchedWhenConsentForbidsAds) {
    auto& consent = Services::UseScripted<ScriptedConsentService>();
    ScriptedAdNetwork& net = StartedNetwork(Outcome::Completed);
    // Must come after StartedNetwork, whose own load would otherwise be the one affected.
    consent.canRequestAds = false;
    RewardedCaller caller("Caller");
    ASSERT_TRUE(caller.Tap());
    EXPECT_EQ(caller.paid, 50);
    EXPECT_TRUE(caller.button->interactable());
    EXPECT_EQ(net.rewardedLoads, 1) << "only the first, at the start";
    EXPECT_FALSE(AdsManager::Instance().CanShowRewardedAds());
}

}  // namespace
}  // namespace game
