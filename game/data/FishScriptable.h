#pragma once
// One fish species: living conditions, speed, diet, hunger, death timing and level table.
// Loaded from content/species/fish.json; shared read-only.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/FishLook.h"
#include "game/data/FishPlaceableItem.h"
#include "game/data/LevelUpData.h"
#include "game/data/NutritionType.h"

namespace game {

class FishScriptable {
public:
    // Asset name, used in messages ("GoldFish").
    std::string name;

    // [fish item]
    game::FishPlaceableItem* fishPlaceableItem = nullptr;
    // [level table]
    std::vector<game::LevelUpData> levelUpData;
    // [id and speed] Species number: the index of its template in every tank's fish spawner.
    int32_t idNumber = 0;
    float minSpeed = 0.05f;
    float maxSpeed = 0.1f;
    // [satisfaction related] all ranges inclusive
    int32_t minTemperature = 20;
    int32_t maxTemperature = 28;
    int32_t minPlants = 0;
    int32_t maxPlants = 10;
    int32_t minDecorations = 0;
    int32_t maxDecorations = 10;
    int32_t minFishAmount = 1;
    int32_t maxFishAmount = 10;
    // [new-born fish]
    int32_t bornNewFishTime = 0;
    // [diet]
    game::NutritionType nutritionType = game::NutritionType::Omnivore;
    // [additional] 0 none, 5 and 10 the two predator classes
    int32_t predatorLevel = 0;
    int32_t minAquariumCapacity = 0;  // litres
    // [life stats] fraction of the stomach lost per simulated hour
    float hungerPerHoursDecrease = 0.5f;
    int32_t secondsToDie = 600;

    game::FishLook look;

    game::FishPlaceableItem* FishPlaceableItem() const { return fishPlaceableItem; }
    std::vector<game::LevelUpData>& LevelUpData() { return levelUpData; }
    const std::vector<game::LevelUpData>& LevelUpData() const { return levelUpData; }
    game::NutritionType NutritionType() const { return nutritionType; }
    bool IsCarnivorous() const { return nutritionType == game::NutritionType::Carnivore; }
    bool IsOmnivorous() const { return nutritionType == game::NutritionType::Omnivore; }
    bool IsHerbivorous() const { return nutritionType == game::NutritionType::Herbivore; }
    float HungerPerHoursDecrease() const { return hungerPerHoursDecrease; }
    int32_t SecondsToDie() const { return secondsToDie; }

    void RecalculateSatisfactionData() { LevelTable::RecalculateTotals(levelUpData); }
    // The first row for that level, or nullptr.
    const game::LevelUpData* GetLevelUpDataByLevel(int level) const { return LevelTable::FindByLevel(levelUpData, level); }
    // Both need a non-empty table (0 otherwise).
    int32_t MaxSatisfaction() const { return LevelTable::MaxSatisfaction(levelUpData); }
    int32_t MaxLevel() const { return LevelTable::MaxLevel(levelUpData); }
};

}  // namespace game
