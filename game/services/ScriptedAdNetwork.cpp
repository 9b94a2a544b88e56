/*
 * Imitates a rewarded-video network with two flags: loading makes a video ready, showing uses it
 * up and marks it as playing, and delivery clears that mark and raises the event for the scripted
 * outcome. Delivery runs inside the show call or later through DeliverPending, so a caller must be
 * prepared for the event before its show call returns.
 */
#include "game/services/ScriptedAdNetwork.h"

#include "engine/core/Time.h"

namespace game {

namespace {
struct Name {
    ScriptedAdNetwork::Outcome outcome;
    const char* text;
};
// Both conversions search this table; an outcome without a row here could not be parsed and would
// be named "?".
constexpr Name kNames[] = {{ScriptedAdNetwork::Outcome::Completed, "completed"},
                           {ScriptedAdNetwork::Outcome::Skipped, "skipped"},
                           {ScriptedAdNetwork::Outcome::Failed, "failed"},
                           {ScriptedAdNetwork::Outcome::ClosedEarly, "closed-early"},
                           {ScriptedAdNetwork::Outcome::NeverReady, "never-ready"}};
}  // namespace

std::optional<ScriptedAdNetwork::Outcome> ScriptedAdNetwork::ParseOutcome(std::string_view text) {
    for (const Name& n : kNames)
        if (text == n.text) return n.outcome;
    return std::nullopt;
}

const char* ScriptedAdNetwork::OutcomeName(Outcome o) {
    for (const Name& n : kNames)
        if (o == n.outcome) return n.text;
    return "?";
}

void ScriptedAdNetwork::Init(const std::string& key) {
    initialized = true;
    appKey = key;
}

bool ScriptedAdNetwork::IsRewardedVideoAvailable() {
    // The outcome is tested too, because a load sets videoReady even under NeverReady.
    if (outcome == Outcome::NeverReady || !videoReady) return false;
    if (outcome == Outcome::Failed) {
        // For example, the first check in frame 10 stores 10 and returns true, a second in frame
        // 10 finds the same number and returns false, and frame 11 starts with true again.
        const int frame = engine::Time::frameCount();
        const bool firstLookThisFrame = frame != lastCheckedFrame_;
        lastCheckedFrame_ = frame;
        return firstLookThisFrame;
    }
    return true;
}

void ScriptedAdNetwork::LoadRewardedVideo() {
    ++rewardedLoads;
    videoReady = true;
}

void ScriptedAdNetwork::ShowRewardedVideo() {
    ++rewardedShows;
    videoReady = false;
    playing_ = true;
    if (deliverAtOnce) Deliver();
}

bool ScriptedAdNetwork::DeliverPending() {
    if (!playing_) return false;
    Deliver();
    return true;
}

void ScriptedAdNetwork::Deliver() {
    // Cleared before the event is raised, so a handler that shows another video at once does not
    // have its playing mark wiped afterwards.
    playing_ = false;
    switch (outcome) {
        case Outcome::Completed: RaiseRewardEarned(); break;
        case Outcome::ClosedEarly: RaiseClosedEarly(); break;
        // A network with no playable video reports the show as failed, as a real one does.
        case Outcome::Skipped:
        case Outcome::Failed:
        case Outcome::NeverReady: RaiseShowFailed(); break;
    }
}

void ScriptedAdNetwork::ShowInterstitial() {
    ++interstitialShows;
    interstitialReady = false;
}

void ScriptedAdNetwork::DestroyBanner() {
    bannerLoaded = false;
    bannerDisplayed = false;
    bannerDestroyed = true;
}

}  // namespace game
