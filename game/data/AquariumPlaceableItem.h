#pragma once
// A tank in the catalogue: carries its size record.
#include "game/data/AquariumSO.h"
#include "game/data/PlaceableItem.h"

namespace game {

class AquariumPlaceableItem : public PlaceableItem {
public:
    game::AquariumSO* aquariumSO = nullptr;  // owned by the game data

    game::AquariumSO* AquariumSO() const { return aquariumSO; }
};

}  // namespace game
