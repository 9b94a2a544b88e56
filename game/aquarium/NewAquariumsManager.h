#pragma once
// Creates tanks from their templates: when the player buys one and when a save is loaded. The
// index of a template in listOfAquariumToBuyFromShop is the tank type stored in every save record,
// so the list may only grow at its end.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class AquariumsManager;

class NewAquariumsManager : public engine::Component {
public:
    // Name of the scene object marking the bench spot where new tanks stand.
    static constexpr const char* BenchSpotName = "DesignerAquariumPosition";

    // Registered template names, indexed by tank type.
    std::vector<std::string> listOfAquariumToBuyFromShop;
    engine::Ref<game::AquariumsManager> aquariumsManager;

    // Only when no tank is on the bench: creates tank n at the bench spot, makes it the current tank,
    // adds it to the roster and fills its water 0.01 s later. Returns the tank, or nullptr when
    // nothing was created.
    engine::GameObject* BuyNewAquariumFromShop(int numberOfAquarium);
    // For a save record: creates tank n at the bench spot, adds it to the roster and makes it the
    // current tank; the loader fills the water. A type with no template logs an error and creates
    // nothing (nullptr).
    engine::GameObject* BuyAquariumFromLoad(int numberOfAquarium);

private:
    engine::GameObject* CreateAtBench(int numberOfAquarium);
    AquariumsManager* Roster() const;
};

}  // namespace game
