/*
 * Stands in for an ad network by playing the game's own clips. A load sets the time at which a
 * clip counts as ready, a show uses that load up, and the clip's end callback raises either the
 * reward or the early close. Each further show therefore needs another load.
 */
#include "game/screens/LocalAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/screens/RewardedVideoClip.h"

namespace game {

// A length of zero or less, the default argument included, selects the clip's own default length.
LocalAdNetwork::LocalAdNetwork(float clipLength)
    : clipLength_(clipLength > 0 ? clipLength : RewardedVideoClip::DefaultLength),
      self_(std::make_shared<LocalAdNetwork*>(this)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

RewardedVideoClip* LocalAdNetwork::Playing() const { return playing_.get(); }

void LocalAdNetwork::Init(const std::string& appKey) { engine::Log::Info("Local ad network ready (key " + appKey + ")"); }

bool LocalAdNetwork::IsRewardedVideoAvailable() {
    return loaded_ && !playing_ && engine::Time::unscaledTime() >= readyAt_;
}

void LocalAdNetwork::LoadRewardedVideo() {
    // Repeating a load does not push the ready time back.
    if (loaded_) return;
    loaded_ = true;
    readyAt_ = engine::Time::unscaledTime() + LoadSeconds;
}

void LocalAdNetwork::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        RaiseShowFailed();
        return;
    }
    loaded_ = false;
    std::weak_ptr<LocalAdNetwork*> network = self_;
    playing_ = RewardedVideoClip::Play(nextTip_++, [network](bool watched) {
        // The lock fails once the network and its self_ are gone, so a clip that outlives it never
        // reaches the destroyed object.
        const auto alive = network.lock();
        if (!alive) return;
        LocalAdNetwork* self = *alive;
        if (watched) {
            self->RaiseRewardEarned();
        } else {
            self->RaiseClosedEarly();
        }
    }, clipLength_);
}

void LocalAdNetwork::SetConsent(bool given) {
    engine::Log::Info(std::string("Ad consent ") + (given ? "given" : "withdrawn"));
}

void LocalAdNetwork::SetMetaData(const std::string& key, const std::string& value) {
    engine::Log::Info("Ad meta data " + key + " = " + value);
}

}  // namespace game
