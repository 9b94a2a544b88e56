/*
 * Turns a species' limits and a tank's current state into a list of judged conditions. Range
 * handles those with a minimum and a maximum; food and the filter are filled in separately because
 * they are not judged that way.
 */
#include "game/creatures/CreatureNeeds.h"

#include <cmath>

#include "game/data/FishScriptable.h"
#include "game/data/PlantScriptable.h"

namespace game {

namespace {
CreatureNeed Range(CreatureNeed::Kind kind, bool fatal, int32_t value, int32_t min, int32_t max) {
    CreatureNeed n;
    n.kind = kind;
    n.fatal = fatal;
    n.value = value;
    n.min = min;
    n.max = max;
    // Both ends count as met: with a range of 5 to 8, 5 passes while 3 fails, and Change() then
    // gives 2.
    n.met = value >= min && value <= max;
    return n;
}
}  // namespace

std::vector<CreatureNeed> CreatureNeeds::ForFish(const FishScriptable& s, int32_t speciesNumber, float hunger,
                                                 float maxHunger, const FishTankFacts& tank) {
    using Kind = CreatureNeed::Kind;
    std::vector<CreatureNeed> out;
    CreatureNeed food;
    food.kind = Kind::Food;
    food.fatal = true;
    // A maximum of 0 or less counts as an empty stomach, which also avoids dividing by zero.
    const float fill = maxHunger > 0.0f ? hunger / maxHunger : 0.0f;
    // This percentage is capped at 100 and rounded, while food.met comes from the raw fill.
    food.value = static_cast<int32_t>(std::lround(std::fmin(fill, 1.0f) * 100.0f));
    food.min = 76;
    food.max = 100;
    // The satisfaction model's full point for food: more than three quarters full.
    food.met = fill > 0.75f;
    out.push_back(food);
    out.push_back(
        Range(Kind::Temperature, true, static_cast<int32_t>(tank.wholeDegrees), s.minTemperature, s.maxTemperature));
    CreatureNeed filter;
    filter.kind = Kind::Filter;
    filter.fatal = true;
    filter.met = tank.anyFilterWorks;
    // All three are equal, so Change() is 0 even when no filter works.
    filter.value = filter.min = filter.max = tank.anyFilterWorks ? 1 : 0;
    out.push_back(filter);
    out.push_back(Range(Kind::Plants, false, tank.freshPlants, s.minPlants, s.maxPlants));
    out.push_back(Range(Kind::Decorations, false, tank.decorations, s.minDecorations, s.maxDecorations));
    out.push_back(Range(Kind::Company, false, tank.FishOfSpecies(speciesNumber), s.minFishAmount, s.maxFishAmount));
    return out;
}

std::vector<CreatureNeed> CreatureNeeds::ForPlant(const PlantScriptable& s, float wholeDegrees) {
    return {Range(CreatureNeed::Kind::Temperature, true, static_cast<int32_t>(wholeDegrees), s.minTemperature,
                  s.maxTemperature)};
}

}  // namespace game
