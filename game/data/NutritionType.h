#pragma once
// What a fish eats and what a food item is. Shared by species records and food items.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class NutritionType : int32_t {
    Omnivore = 0,
    Carnivore = 1,
    Herbivore = 2,
};

std::string_view NutritionTypeName(NutritionType type);
std::optional<NutritionType> ParseNutritionType(std::string_view name);

}  // namespace game
