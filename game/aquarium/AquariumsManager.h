#pragma once
// The tank roster: the tank objects in the room, in the order they were added. Saving writes the
// roster's tanks in this order. Tanks that are part of the scene itself may be listed by the scene;
// they become the save manager's base tanks and are never saved.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace game {

class AquariumsManager : public engine::SingleInstance<AquariumsManager> {
public:
    // The first instance; a second one destroys its own object when created.
    static inline engine::Ref<AquariumsManager>& aquariumsManager = instance_;

    // Entries read empty once their tank is destroyed.
    std::vector<engine::Ref<engine::GameObject>> aquariumList;


    std::vector<engine::Ref<engine::GameObject>>& GetAquariumList() { return aquariumList; }
    void AddAquariumToList(engine::GameObject* newAquarium);
    // Removes every entry for that tank (selling the bench tank).
    void RemoveAquariumFromList(engine::GameObject* aquarium);
    // A new empty list (loading a save); the tanks themselves stay in the scene.
    void ResetAquariumList() { aquariumList = {}; }
};

}  // namespace game
