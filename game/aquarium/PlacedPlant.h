#pragma once
// The living part of a placed plant, as the placed item and its tank's contents need it. The
// creatures area answers it (PlantManager, on the same object as the GrabItem).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace game {

class PlacedPlant : public engine::Component {
public:
    // The plant's current worth.
    virtual int PlantCost() const = 0;
    virtual bool IsDead() const = 0;
    // The satisfaction record as the save keeps it (JSON).
    virtual std::string SatisfactionRecord() const = 0;
    virtual engine::DateTime PlannedDeath() const = 0;
};

}  // namespace game
