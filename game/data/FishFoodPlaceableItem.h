#pragma once
// Fish food: one use hands out `foodAmountContained` units of food of its type.
#include "game/data/NutritionType.h"
#include "game/data/PlaceableItem.h"

namespace game {

class FishFoodPlaceableItem : public PlaceableItem {
public:
    game::NutritionType nutritionType = game::NutritionType::Omnivore;
    float foodAmountContained = 10.0f;

    game::NutritionType NutritionType() const { return nutritionType; }
    float FoodAmountContained() const { return foodAmountContained; }
};

}  // namespace game
