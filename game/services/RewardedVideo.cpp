/*
 * Asks the ads manager for a video on a tap and, once the outcome has been handled, frees the
 * button and fetches the next video.
 */
#include "game/services/RewardedVideo.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/Services.h"

namespace game {

bool RewardedVideo::Request(engine::Component* owner, engine::Button* button, std::function<void(AdResult)> handler) {
    if (button) button->SetInteractable(false);
    AdsManager& ads = AdsManager::Instance();
    if (!ads.CanShowRewardedAds()) return false;
    engine::Ref<engine::Component> alive = owner;
    // The reference tests false both for no owner and for a destroyed one; this flag tells them
    // apart, so a request made without an owner still gets its answer.
    const bool owned = owner != nullptr;
    ads.ShowRewardedAd([alive, owned, handler = std::move(handler)](AdResult result) {
        if ((alive || !owned) && handler) handler(result);
    });
    return true;
}

void RewardedVideo::Finish(engine::Button* button) {
    if (button) button->SetInteractable(true);
    if (Services::Consent().CanRequestAds()) AdsManager::Instance().LoadRewardedAd();
}

}  // namespace game
