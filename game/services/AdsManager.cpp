/*
 * Runs the game's adverts over one replaceable network object, which Network() creates on demand.
 * A rewarded request either ends at once (ads removed, or no video ready) or stores its callback
 * and starts a video; the network's event then comes back through the handlers set in Subscribe,
 * and Deliver hands the result to the stored callback. Interstitials are held back by the time of
 * the last one, shop ads by a table of waits. The saved "ads removed" preference is read afresh at
 * each check.
 */
#include "game/services/AdsManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/ScriptedAdNetwork.h"
#include "game/services/ServiceSettings.h"

namespace game {

namespace {
engine::StaticReset g_reset([] { AdsManager::Instance().Reset(); });

// The privacy keys the network is told on every consent change.
constexpr const char* kPrivacyKeys[] = {"do_not_sell", "is_child_directed", "is_deviceid_optout"};
}  // namespace

AdsManager& AdsManager::Instance() {
    static AdsManager instance;
    return instance;
}

void AdsManager::Reset() {
    // Reset runs while the process shuts down too: drop the network first, as the destructor would.
    network_.reset();
    *this = AdsManager();
}

void AdsManager::SetNetwork(std::unique_ptr<AdNetwork> network) {
    network_ = std::move(network);
    Subscribe();
    if (initialized_) {
        // Initialize returns at once while this flag is set, so it is lowered to give the new
        // network the full start. That also restarts the interstitial delay.
        initialized_ = false;
        Initialize();
    }
}

AdNetwork& AdsManager::Network() {
    // SetNetwork also installs the handlers here. The returned reference lasts until the network
    // is replaced or reset.
    if (!network_) SetNetwork(std::make_unique<ScriptedAdNetwork>());
    return *network_;
}

ScriptedAdNetwork& AdsManager::UseScripted() {
    auto scripted = std::make_unique<ScriptedAdNetwork>();
    // Taken before the move, which passes on ownership but leaves the object where it is; valid
    // while this network stays installed.
    ScriptedAdNetwork& ref = *scripted;
    SetNetwork(std::move(scripted));
    return ref;
}

void AdsManager::Subscribe() {
    if (!network_) return;
    // The braces fill RewardedEvents in declaration order: earned, show failed, closed early. A
    // failed show therefore reaches the caller as Skipped; Failed is reported when no video was
    // ready to begin with.
    network_->SubscribeRewarded({[this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); },
                                 [this] { OnRewardedAdClosedEarly(); }});
}

void AdsManager::Initialize() {
    if (initialized_) return;
    AdNetwork& net = Network();
    net.EnableClientSideCallbacks(true);
    net.ValidateIntegration();
    net.Init(ServiceSettings::Shared().adAppKey);
    // Subscribing replaces the handlers, so doing it again after SetNetwork does not deliver a
    // result twice.
    Subscribe();
    initialized_ = true;
    // No interstitial within the first interstitialShowDelay minutes of a session.
    m_LastInterstitialAdDateTime = engine::Clock::UtcNow();
    engine::Log::Info("Ad network started");
}

bool AdsManager::IsAdsRemoved() const { return engine::PlayerPrefs::GetInt(RV_ADS_REMOVED_KEY, 0) == 1; }

bool AdsManager::IsRewardedAdReady() { return Network().IsRewardedVideoAvailable(); }

bool AdsManager::CanShowRewardedAds() { return IsAdsRemoved() || IsRewardedAdReady(); }

void AdsManager::LoadRewardedAd() {
    if (IsAdsRemoved() || IsRewardedAdReady()) return;
    if (!initialized_) {
        engine::Log::Warning("A rewarded video was asked for before the ad network started");
        return;
    }
    Network().LoadRewardedVideo();
}

void AdsManager::ShowRewardedAd(AdResultCallback callback) {
    if (IsAdsRemoved()) {
        storedRewardedAdCallback = nullptr;
        if (callback) callback(AdResult::Completed);
        return;
    }
    if (!IsRewardedAdReady()) {
        engine::Log::Info("No rewarded video is ready");
        if (callback) callback(AdResult::Failed);
        return;
    }
    IncreaseWatchedRvAds();
    // Stored before the video starts, because the network may raise the outcome from inside
    // ShowRewardedVideo and Deliver would then find no callback.
    storedRewardedAdCallback = std::move(callback);
    Network().ShowRewardedVideo();
}

void AdsManager::Deliver(AdResult result) {
    // Taken out before the call: the handler may well ask for the next video.
    AdResultCallback callback = std::move(storedRewardedAdCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. A repeated
    // event then finds nothing to call.
    storedRewardedAdCallback = nullptr;
    if (callback) callback(result);
}

void AdsManager::OnRewardedAdCompleted() { Deliver(AdResult::Completed); }

void AdsManager::OnRewardedAdSkipped() { Deliver(AdResult::Skipped); }

// Without this the caller of a video closed early would wait for ever with its button off.
void AdsManager::OnRewardedAdClosedEarly() {
    engine::Log::Info("The rewarded video was closed before its end; no reward");
    Deliver(AdResult::Skipped);
}

void AdsManager::ClaimRewardedAdRewards() { OnRewardedAdCompleted(); }

void AdsManager::IncreaseWatchedRvAds() { m_LastRewardedAdDateTime = engine::Clock::UtcNow(); }

void AdsManager::ShowInterstitialAd(bool skipLastDisplayCheck) {
    if (!CanShowInterstitialAd() || !PerformInterstitialLastDisplayCheck(skipLastDisplayCheck) || IsAdsRemoved())
        return;
    Network().ShowInterstitial();
    m_LastInterstitialAdDateTime = engine::Clock::UtcNow();
}

bool AdsManager::PerformInterstitialLastDisplayCheck(bool skipLastDisplayCheck) const {
    // MinValue means that no start or interstitial has been recorded yet, so there is nothing to
    // wait for.
    if (skipLastDisplayCheck || m_LastInterstitialAdDateTime == engine::DateTime::MinValue()) return true;
    // The division drops the started minute: with a delay of 5, an interstitial 4 min 59 s ago
    // counts as 4 and blocks the next, while exactly 5 min lets it through.
    const int64_t wholeMinutes =
        (engine::Clock::UtcNow() - m_LastInterstitialAdDateTime).ticks / engine::TimeSpan::TicksPerMinute;
    return wholeMinutes >= interstitialShowDelay;
}

bool AdsManager::CanShowInterstitialAd() { return Network().IsInterstitialReady(); }

void AdsManager::LoadInterstitialAd() {
    if (!CanShowInterstitialAd()) Network().LoadInterstitial();
}

void AdsManager::ShowBannerAd() {
    if (IsBannerAdVisible || IsAdsRemoved()) return;
    AdNetwork& net = Network();
    net.LoadBanner();
    net.DisplayBanner();
    IsBannerAdVisible = true;
}

void AdsManager::HideBannerAd() {
    if (!IsBannerAdVisible) return;
    AdNetwork& net = Network();
    net.HideBanner();
    IsBannerAdVisible = false;
    if (IsAdsRemoved()) net.DestroyBanner();
}

engine::DateTime AdsManager::GetNextShopAdTime() const {
    int minutes = 0;
    if (!m_WaitForDefaultAdPolicy.empty()) {
        const size_t last = m_WaitForDefaultAdPolicy.size() - 1;
        // A count past the table keeps using its last wait, and a negative one uses the first.
        // With the default table, 3 ads shown gives 10 minutes and 12 gives 60; an empty table
        // means no wait.
        const size_t index =
            m_DefaultAdsShowedNum < 0 ? 0 : std::min(static_cast<size_t>(m_DefaultAdsShowedNum), last);
        minutes = m_WaitForDefaultAdPolicy[index];
    }
    return m_LastShopAdShowedDateTime + engine::TimeSpan::FromMinutes(minutes);
}

bool AdsManager::CanShowShopAd() {
    if (m_DefaultAdsShowedNum > MAX_SHOP_ADS_COUNT) return false;
    if (!IsRewardedAdReady() && !IsAdsRemoved()) return false;
    return engine::Clock::UtcNow() > GetNextShopAdTime();
}

void AdsManager::RemoveAds() {
    OnAdsRemoved.Invoke();
    // Written before HideBannerAd, which destroys a visible banner only if IsAdsRemoved() is
    // already true. Listeners of OnAdsRemoved run earlier and still read the old value.
    engine::PlayerPrefs::SetInt(RV_ADS_REMOVED_KEY, 1);
    HideBannerAd();
}

void AdsManager::SetPrivacyMetaData(const char* value) {
    for (const char* key : kPrivacyKeys) Network().SetMetaData(key, value);
}

void AdsManager::SetPermission(bool isPersonalizationAllowed) {
    Network().SetConsent(isPersonalizationAllowed);
    // The keys state restrictions, so their value is the opposite of the consent: permission given
    // sends "false" for each key.
    SetPrivacyMetaData(isPersonalizationAllowed ? "false" : "true");
}

void AdsManager::ClearSavedData() {
    Network().SetConsent(false);
    SetPrivacyMetaData("true");
}

}  // namespace game
