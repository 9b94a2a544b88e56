#pragma once
// An item that has a scene object: bought and then placed, installed or released into a tank.
#include <string>

#include "game/data/Item.h"
#include "game/data/ModelHint.h"

namespace game {

class PlaceableItem : public Item {
public:
    PlaceableItem() = default;

    // Name of the registered template that builds this item's scene object.
    std::string _physicalRepresentation;
    // Fixed internal name of the kind of object, carried by its placed-object component
    // ("heater", "thermometer", "filter", ...). The shop and the loader compare it.
    std::string baseItemName;
    ModelHint modelHint;

    const std::string& PhysicalRepresentation() const { return _physicalRepresentation; }
};

}  // namespace game
