#pragma once
// Feeding one tank: each purchase of food adds a burst of flakes at the feeding point; after the
// last burst the fish gather below it and the food is shared among the fish that eat that kind.
//
// Sharing, in passes until the food is used up or nobody can take more: the eaters are the tank's
// fish (dead ones too) that accept the food and miss some; the cap is the smallest missing amount
// seen so far (it never rises again); each eater, in list order, gets min(food / eaters, cap).
// Food that no fish can take is lost.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/NutritionType.h"

namespace engine {
class Transform;
}

namespace game {

class FoodAnimation;
class MoveFish;
class SchoolChild;

class UseFishFood : public engine::Component {
public:
    static constexpr float SecondsBetweenBursts = 1.6f;
    static constexpr float GatherDepth = 0.4f;  // below the feeding point

    engine::Ref<engine::Transform> feedPosition;
    engine::Ref<game::MoveFish> moveFish;
    engine::Ref<game::FoodAnimation> foodAnimation;
    bool isAnimating = false;
    int32_t animationsLeftCount = 0;

    void Awake() override;

    // A purchase: one more burst; the sharing step runs once, with the values of the purchase that
    // started the run.
    void StartFishFeeding(NutritionType nutritionType, float foodValue);
    void PerformFeedingLogic(NutritionType nutritionType, float foodValue);

    // Food of type Omnivore suits every fish, an omnivorous fish eats every food, otherwise the
    // types must match.
    static bool AcceptsFood(const SchoolChild& fish, NutritionType food);

private:
    engine::Routine FeedingRoutine(NutritionType nutritionType, float foodValue);
};

}  // namespace game
