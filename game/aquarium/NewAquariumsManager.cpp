/*
 * Builds a tank from a template at the bench and makes it the current one through the statics of
 * DesignerBenchEMpty. The shop and load paths share CreateAtBench, which checks the index and
 * finds the spot, and Roster, which picks the list to join. They differ in that only buying needs
 * an empty bench and starts the water filling.
 */
#include "game/aquarium/NewAquariumsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/TankController.h"

namespace game {

// The reference set on this component wins over the shared one. The result may be null; both
// callers then skip the listing but still return the tank.
AquariumsManager* NewAquariumsManager::Roster() const {
    if (aquariumsManager) return aquariumsManager.get();
    return AquariumsManager::aquariumsManager.get();
}

engine::GameObject* NewAquariumsManager::CreateAtBench(int numberOfAquarium) {
    if (numberOfAquarium < 0 || numberOfAquarium >= static_cast<int>(listOfAquariumToBuyFromShop.size())) {
        engine::Log::Error(engine::Str("There is no tank template number ", numberOfAquarium, " (",
                                       listOfAquariumToBuyFromShop.size(), " templates)"));
        return nullptr;
    }
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
    if (engine::GameObject* spot = engine::GameObject::Find(BenchSpotName)) {
        position = spot->transform()->position();
        rotation = spot->transform()->rotation();
    } else {
        engine::Log::Error(engine::Str("Can't find ", BenchSpotName, ", the tank is placed at the origin"));
    }
    return engine::Runtime::Get().Instantiate(listOfAquariumToBuyFromShop[static_cast<size_t>(numberOfAquarium)],
                                              position, rotation);
}

engine::GameObject* NewAquariumsManager::BuyNewAquariumFromShop(int numberOfAquarium) {
    if (DesignerBenchEMpty::DesignerAquarium) return nullptr;
    engine::GameObject* tank = CreateAtBench(numberOfAquarium);
    if (!tank) return nullptr;
    // The tank becomes current before it joins the roster; loading does these two steps the other
    // way round.
    DesignerBenchEMpty::DesignerAquarium = tank;
    DesignerBenchEMpty::DesignerAquariumScript = tank->GetComponent<TankController>();
    if (AquariumsManager* roster = Roster()) roster->AddAquariumToList(tank);
    if (TankController* controller = DesignerBenchEMpty::DesignerAquariumScript.get())
        controller->InvokeDelayedWaterAndSoilHack();
    return tank;
}

// Nothing here asks whether the bench is taken: each loaded tank replaces the current one, so
// after several records the last one created stays current.
engine::GameObject* NewAquariumsManager::BuyAquariumFromLoad(int numberOfAquarium) {
    engine::GameObject* tank = CreateAtBench(numberOfAquarium);
    if (!tank) return nullptr;
    if (AquariumsManager* roster = Roster()) roster->AddAquariumToList(tank);
    DesignerBenchEMpty::DesignerAquarium = tank;
    DesignerBenchEMpty::DesignerAquariumScript = tank->GetComponent<TankController>();
    return tank;
}

}  // namespace game
