#pragma once
// Catalogue categories. The numbers are stored nowhere but the shop's category tests and the
// predicates below depend on them, so the order is fixed.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class ItemCategory : int32_t {
    None = 0,
    AquariumsRect = 1,
    Filters = 2,
    FishFoodCarnivore = 3,
    FreshFish = 4,
    FreshPlants = 5,
    Misc = 6,
    Reef = 7,
    Rocks = 8,
    SaltFish = 9,
    SaltPlants = 10,
    Sculptures = 11,
    Shells = 12,
    Soil = 13,
    Temperature = 14,
    Wood = 15,
    AquariumTools = 16,
    Backgrounds = 17,
    FishFoodHerbivore = 18,
};

inline constexpr int ItemCategoryCount = 19;

// Stateless predicates used wherever a rule depends on the kind of item.
struct ItemCategoryExtensions {
    static constexpr bool IsAquarium(ItemCategory c) { return c == ItemCategory::AquariumsRect; }
    // Sculptures and Misc are deliberately not decorations here; the tank's total decoration
    // count adds them separately.
    static constexpr bool IsDecoration(ItemCategory c) {
        return c == ItemCategory::Reef || c == ItemCategory::Rocks || c == ItemCategory::Shells ||
               c == ItemCategory::Wood;
    }
    static constexpr bool IsPlant(ItemCategory c) {
        return c == ItemCategory::FreshPlants || c == ItemCategory::SaltPlants;
    }
    static constexpr bool IsFish(ItemCategory c) { return c == ItemCategory::FreshFish || c == ItemCategory::SaltFish; }
    static constexpr bool IsFood(ItemCategory c) {
        return c == ItemCategory::FishFoodCarnivore || c == ItemCategory::FishFoodHerbivore;
    }
    // The shop sells one of these per tank.
    static constexpr bool IsSinglePurchaseDevice(ItemCategory c) {
        return c == ItemCategory::Filters || c == ItemCategory::Temperature;
    }
};

// The enumerator's name ("Rocks"); "Unknown" for a number outside the enumeration.
std::string_view ItemCategoryName(ItemCategory category);
// The category named exactly `name`, or none.
std::optional<ItemCategory> ParseItemCategory(std::string_view name);

}  // namespace game
