/*
 * Applies the stored frame-rate cap at start and keeps its object alive across scene loads, for
 * the one instance that wins the claim.
 */
#include "game/screens/GlobalSystemsManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/PrefKeys.h"

namespace game {

int GlobalSystemsManager::CurrentFrameValue() {
    return engine::PlayerPrefs::GetInt(PrefKeys::CurrentFPSValue, PrefKeys::CurrentFPSValueDefault);
}

void GlobalSystemsManager::Awake() {
    // A duplicate leaves here, before it could make its object persistent or set the frame rate.
    if (!ClaimInstance()) return;
    engine::DontDestroyOnLoad(gameObject());
    engine::Application::SetTargetFrameRate(CurrentFrameValue());
}

game::AnalyticsManager& GlobalSystemsManager::AnalyticsManager() { return game::AnalyticsManager::Shared(); }

}  // namespace game
