#pragma once
// On the catalogue model of a tank item: buying the item creates tank numberOfBoughtAquarium.
#include "engine/core/Component.h"

namespace game {

class BuyAquarium : public engine::Component {
public:
    int numberOfBoughtAquarium = 0;  // index into the tank templates

    // BuyNewAquariumFromShop(numberOfBoughtAquarium) on the scene's NewAquariumsManager.
    void ShowNewAquarium();
};

}  // namespace game
