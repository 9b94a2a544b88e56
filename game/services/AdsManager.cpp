#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace game {

namespace {
engine::StaticReset g_reset([] { AdsManager::Instance().Reset(); });
}

AdsManager& AdsManager::Instance() {
    static AdsManager instance;
    return instance;
}

void AdsManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    engine::Log::Info("Ad network started");
}

void AdsManager::LoadRewardedAd() {
    if (!initialized_) {
        engine::Log::Warning("A rewarded video was asked for before the ad network started");
        return;
    }
    rewardedRequested_ = true;
}

void AdsManager::SetConsent(bool given) { consent_ = given; }

void AdsManager::Reset() { *this = AdsManager(); }

}  // namespace game
