/*
 * Finds the tank factory at the moment of purchase and hands it the template index; without a
 * factory it logs an error and creates nothing.
 */
#include "game/aquarium/BuyAquarium.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/aquarium/NewAquariumsManager.h"

namespace game {

void BuyAquarium::ShowNewAquarium() {
    NewAquariumsManager* factory = engine::FindObjectOfType<NewAquariumsManager>();
    if (!factory) {
        engine::Log::Error("No NewAquariumsManager in the scene, the tank can't be created");
        return;
    }
    factory->BuyNewAquariumFromShop(numberOfBoughtAquarium);
}

}  // namespace game
