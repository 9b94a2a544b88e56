/*
 * Converts diet values to names and back by exact, case-sensitive match, so a name from
 * NutritionTypeName parses to the same value.
 */
#include "game/data/NutritionType.h"

namespace game {

std::string_view NutritionTypeName(NutritionType type) {
    switch (type) {
        case NutritionType::Omnivore: return "Omnivore";
        case NutritionType::Carnivore: return "Carnivore";
        case NutritionType::Herbivore: return "Herbivore";
    }
    // Reached only by a number cast to the enum outside 0 to 2; ParseNutritionType gives nullopt
    // for this text.
    return "Unknown";
}

std::optional<NutritionType> ParseNutritionType(std::string_view name) {
    if (name == "Omnivore") return NutritionType::Omnivore;
    if (name == "Carnivore") return NutritionType::Carnivore;
    if (name == "Herbivore") return NutritionType::Herbivore;
    return std::nullopt;
}

}  // namespace game
