#pragma once
// A plant in the catalogue: carries its species record.
#include "game/data/PlaceableItem.h"

namespace game {

class PlantScriptable;

class PlantPlaceableItem : public PlaceableItem {
public:
    game::PlantScriptable* plantScriptable = nullptr;  // owned by the game data

    game::PlantScriptable* PlantScriptable() const { return plantScriptable; }
};

}  // namespace game
