#include "game/screens/GlobalSystemsManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/PrefKeys.h"

namespace game {

engine::Ref<GlobalSystemsManager> GlobalSystemsManager::Instance;

namespace {
engine::StaticReset g_reset([] { GlobalSystemsManager::Instance = nullptr; });
}

int GlobalSystemsManager::CurrentFrameValue() {
    return engine::PlayerPrefs::GetInt(PrefKeys::CurrentFPSValue, PrefKeys::CurrentFPSValueDefault);
}

void GlobalSystemsManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::Application::SetTargetFrameRate(CurrentFrameValue());
}

game::AnalyticsManager& GlobalSystemsManager::AnalyticsManager() { return game::AnalyticsManager::Shared(); }

void GlobalSystemsManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
