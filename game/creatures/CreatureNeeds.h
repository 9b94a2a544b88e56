#pragma once
// What a creature needs of its tank, condition by condition, as the life rules judge it: met or
// not, whether it can kill, where the tank stands and what the creature accepts. A fish needs food,
// its temperature, a working filter, and its plants, decorations and company in range; a plant needs
// its temperature. Counts are the life step's own (FishTankFacts), so "add 2 plants" is what makes
// the fish grow again.
#include <cstdint>
#include <vector>

#include "game/creatures/FishLife.h"

namespace game {

class PlantScriptable;

struct CreatureNeed {
    enum class Kind { Food, Temperature, Filter, Plants, Decorations, Company };
    Kind kind = Kind::Food;
    bool met = true;
    // Unmet, it starts the death countdown.
    bool fatal = false;
    // What the tank has (whole degrees, a count; food: the stomach's fill in percent) and the range
    // accepted (food: more than three quarters full gives the whole point).
    int32_t value = 0;
    int32_t min = 0;
    int32_t max = 0;

    // A count below the range: how many to add; above it: minus how many to take out; else 0.
    int32_t Change() const { return value < min ? min - value : value > max ? max - value : 0; }
};

class CreatureNeeds {
public:
    // In this order: food, temperature, filter, plants, decorations, company.
    static std::vector<CreatureNeed> ForFish(const FishScriptable& species, int32_t speciesNumber, float hunger,
                                             float maxHunger, const FishTankFacts& tank);
    static std::vector<CreatureNeed> ForPlant(const PlantScriptable& species, float wholeDegrees);
};

}  // namespace game
