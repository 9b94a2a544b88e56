/*
 * Converts categories to and from their names, using the enumerator's number as the index into one
 * table.
 */
#include "game/data/ItemCategory.h"

#include <array>

namespace game {

namespace {
// Keep this in enumerator order. A missing entry still compiles and leaves an empty name at the
// end.
constexpr std::array<std::string_view, ItemCategoryCount> kNames = {
    "None",       "AquariumsRect", "Filters", "FishFoodCarnivore", "FreshFish",     "FreshPlants",      "Misc",
    "Reef",       "Rocks",         "SaltFish", "SaltPlants",       "Sculptures",    "Shells",           "Soil",
    "Temperature", "Wood",         "AquariumTools", "Backgrounds", "FishFoodHerbivore",
};
}  // namespace

std::string_view ItemCategoryName(ItemCategory category) {
    auto i = static_cast<int32_t>(category);
    if (i < 0 || i >= ItemCategoryCount) return "Unknown";
    return kNames[static_cast<size_t>(i)];
}

std::optional<ItemCategory> ParseItemCategory(std::string_view name) {
    // The comparison is exact and case-sensitive, so "rocks" gives no category.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ItemCategory>(i);
    return std::nullopt;
}

}  // namespace game
