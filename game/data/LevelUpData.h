#pragma once
// One row of a species' level table, and the table operations fish and plants share.
#include <cstdint>
#include <vector>

namespace game {

struct LevelUpData {
    int32_t level = 1;
    float perLevelWorth = 1.0f;
    float perLevelSize = 1.0f;
    int32_t requiredSatisfaction = 100;  // added to the running total at this row
    int32_t expPerLevelUpValue = 0;
    float maxHunger = 0.0f;              // fish only
    // Derived: requiredSatisfaction summed over this row and every row before it.
    int32_t RequiredTotalSatisfaction = 0;

    int32_t Level() const { return level; }
    float PerLevelWorth() const { return perLevelWorth; }
    float PerLevelSize() const { return perLevelSize; }
    int32_t RequiredSatisfaction() const { return requiredSatisfaction; }
    int32_t ExpPerLevelUpValue() const { return expPerLevelUpValue; }
    float MaxHunger() const { return maxHunger; }
};

// Operations on a level table, taken in list order.
namespace LevelTable {

// Writes the running sum of requiredSatisfaction into each row (restarting from zero).
void RecalculateTotals(std::vector<LevelUpData>& rows);
// The first row with that level, or nullptr.
const LevelUpData* FindByLevel(const std::vector<LevelUpData>& rows, int level);
// Largest RequiredTotalSatisfaction / level; 0 for an empty table (a data error).
int32_t MaxSatisfaction(const std::vector<LevelUpData>& rows);
int32_t MaxLevel(const std::vector<LevelUpData>& rows);

}  // namespace LevelTable

}  // namespace game
