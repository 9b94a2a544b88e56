#include "game/aquarium/AquariumsManager.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace game {

engine::Ref<AquariumsManager> AquariumsManager::aquariumsManager;

namespace {
engine::StaticReset g_reset([] { AquariumsManager::aquariumsManager = nullptr; });
}

void AquariumsManager::Awake() {
    if (aquariumsManager && aquariumsManager.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    aquariumsManager = this;
}

void AquariumsManager::AddAquariumToList(engine::GameObject* newAquarium) { aquariumList.emplace_back(newAquarium); }

void AquariumsManager::RemoveAquariumFromList(engine::GameObject* aquarium) {
    std::erase_if(aquariumList, [aquarium](const engine::Ref<engine::GameObject>& r) { return r.get() == aquarium; });
}

}  // namespace game
