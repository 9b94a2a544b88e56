#include "game/creatures/UseFishFood.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/creatures/FoodAnimation.h"
#include "game/creatures/MoveFish.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"

namespace game {

namespace {
// Guards the pass loop against float residues; a real sharing ends in a handful of passes.
constexpr int MaxFeedingPasses = 10000;
}  // namespace

void UseFishFood::Awake() { foodAnimation = GetComponent<FoodAnimation>(); }

void UseFishFood::StartFishFeeding(NutritionType nutritionType, float foodValue) {
    animationsLeftCount += 1;
    if (isAnimating) return;
    isAnimating = true;
    StartCoroutine(FeedingRoutine(nutritionType, foodValue));
}

engine::Routine UseFishFood::FeedingRoutine(NutritionType nutritionType, float foodValue) {
    while (animationsLeftCount > 0) {
        if (FoodAnimation* burst = foodAnimation.get()) burst->PlayFoodParticle(feedPosition.get());
        animationsLeftCount -= 1;
        co_await engine::WaitForSeconds(SecondsBetweenBursts);
    }
    if (MoveFish* mover = moveFish.get(); mover && feedPosition)
        mover->MoveAllFishToPosition(feedPosition->position() + engine::Vector3(0.0f, -GatherDepth, 0.0f));
    PerformFeedingLogic(nutritionType, foodValue);
    isAnimating = false;
}

bool UseFishFood::AcceptsFood(const SchoolChild& fish, NutritionType food) {
    if (food == NutritionType::Omnivore) return true;
    const NutritionType diet = fish.fishSetup ? fish.fishSetup->nutritionType : NutritionType::Omnivore;
    return diet == NutritionType::Omnivore || diet == food;
}

void UseFishFood::PerformFeedingLogic(NutritionType nutritionType, float foodValue) {
    const MoveFish* mover = moveFish.get();
    const SchoolController* spawner = mover ? mover->firstSchoolController.get() : nullptr;
    if (!spawner) return;

    float cap = FLT_MAX;
    std::vector<SchoolChild*> eaters;
    for (int pass = 0; foodValue > 0.0f; ++pass) {
        if (pass == MaxFeedingPasses) {
            engine::Log::Warning("Feeding stopped after too many passes");
            return;
        }
        eaters.clear();
        for (const auto& ref : spawner->_roamers) {
            SchoolChild* fish = ref.get();
            if (!fish || !AcceptsFood(*fish, nutritionType) || fish->GetMissingFood() <= 0.0f) continue;
            eaters.push_back(fish);
            cap = std::min(cap, fish->GetMissingFood());
        }
        if (eaters.empty()) return;

        const float n = static_cast<float>(eaters.size());
        const float x = std::min(foodValue / n, cap);
        // A pass that gives every eater the whole cap repeats unchanged (same eaters, same cap, each
        // again x) as long as the food covers another such pass and no eater falls below the cap:
        // those identical passes are given at once, which is the same sharing pass by pass without
        // looping a great many times for a tiny cap. Any other pass is given alone.
        float passes = 1.0f;
        if (x >= cap) {
            passes = std::floor(foodValue / (n * cap));
            for (SchoolChild* fish : eaters) passes = std::min(passes, std::floor(fish->GetMissingFood() / cap));
            passes = std::max(passes, 1.0f);
        }
        for (SchoolChild* fish : eaters) {
            fish->AddSomeFood(x * passes);
            foodValue -= x * passes;
        }
    }
}

}  // namespace game
