/*
 * Appends tanks to the roster without checking for duplicates and erases them by object identity;
 * removing an unlisted tank changes nothing.
 */
#include "game/aquarium/AquariumsManager.h"

#include <algorithm>

namespace game {

void AquariumsManager::AddAquariumToList(engine::GameObject* newAquarium) { aquariumList.emplace_back(newAquarium); }

void AquariumsManager::RemoveAquariumFromList(engine::GameObject* aquarium) {
    std::erase_if(aquariumList, [aquarium](const engine::Ref<engine::GameObject>& r) { return r.get() == aquarium; });
}

}  // namespace game
