/*
 * Holds one species' record and hands table questions to the shared LevelTable functions, which
 * work on the vector kept here. Once rows are filled or edited through LevelUpData(),
 * RecalculateSatisfactionData must run before MaxSatisfaction is read, because totals are stored
 * rather than computed on demand.
 */
#pragma once
// One plant species: temperature range and level table. Loaded from content/species/plants.json.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/LevelUpData.h"
#include "game/data/PlantPlaceableItem.h"

namespace game {

class PlantScriptable {
public:
    std::string name;  // asset name, for messages

    game::PlantPlaceableItem* plantPlaceableItem = nullptr;
    std::vector<game::LevelUpData> levelUpData;
    int32_t minTemperature = 18;  // inclusive
    int32_t maxTemperature = 28;

    // The game:: prefix is needed because this accessor hides the type of the same name inside the
    // class.
    game::PlantPlaceableItem* PlantPlaceableItem() const { return plantPlaceableItem; }
    std::vector<game::LevelUpData>& LevelUpData() { return levelUpData; }
    const std::vector<game::LevelUpData>& LevelUpData() const { return levelUpData; }

    void RecalculateSatisfactionData() { LevelTable::RecalculateTotals(levelUpData); }
    // The result points into levelUpData, so adding or removing rows can leave it dangling.
    const game::LevelUpData* GetLevelUpDataByLevel(int level) const { return LevelTable::FindByLevel(levelUpData, level); }
    int32_t MaxSatisfaction() const { return LevelTable::MaxSatisfaction(levelUpData); }
    int32_t MaxLevel() const { return LevelTable::MaxLevel(levelUpData); }
};

}  // namespace game
