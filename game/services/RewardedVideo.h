#pragma once
// How a button that pays for a rewarded video asks for one. Every such button does the same:
//
//   void Panel::TryClaimAdReward() {
//       RewardedVideo::Request(this, claimAdRewardButton.get(), [this](AdResult r) { HandleShowAdResult(r); });
//   }
//   void Panel::HandleShowAdResult(AdResult result) {
//       if (result == AdResult::Completed) ClaimRvReward();   // pay only for a watched video
//       RewardedVideo::Finish(claimAdRewardButton.get());
//   }
//
// Request turns the button off; when a video can be shown (or ads are removed) it plays one and the
// handler gets the outcome once: Completed (pay), Skipped (not shown, or closed before its end) or
// Failed (none was ready). When none can be shown nothing more happens and the button stays off
// until its owner sets it up again. A newer request from any button replaces the waiting one, whose
// handler is then never called. The handler is not called once `owner` was destroyed.
#include <functional>

#include "game/services/AdsManager.h"

namespace engine {
class Button;
class Component;
}  // namespace engine

namespace game {

class RewardedVideo {
public:
    using AdResult = AdsManager::AdResult;

    // On the player's tap. True when a video was asked for.
    static bool Request(engine::Component* owner, engine::Button* button, std::function<void(AdResult)> handler);
    // At the end of every handler, whatever the outcome: the button comes back and, when the consent
    // service says ads may be requested, the next video is fetched.
    static void Finish(engine::Button* button);
};

}  // namespace game
