/*
 * Makes plain linear passes over a level table that need not be sorted by level. MaxSatisfaction
 * reads stored totals, so RecalculateTotals has to run first whenever rows or their requirements
 * change.
 */
#include "game/data/LevelUpData.h"

#include <algorithm>

namespace game::LevelTable {

void RecalculateTotals(std::vector<LevelUpData>& rows) {
    int32_t sum = 0;
    for (LevelUpData& row : rows) {
        // Requirements of 100, 150 and 200 give totals of 100, 250 and 450.
        sum += row.requiredSatisfaction;
        row.RequiredTotalSatisfaction = sum;
    }
}

const LevelUpData* FindByLevel(const std::vector<LevelUpData>& rows, int level) {
    for (const LevelUpData& row : rows)
        if (row.level == level) return &row;
    return nullptr;
}

int32_t MaxSatisfaction(const std::vector<LevelUpData>& rows) {
    if (rows.empty()) return 0;
    // Starting from the first row rather than 0 keeps the result right even when every total is
    // negative.
    int32_t best = rows.front().RequiredTotalSatisfaction;
    for (const LevelUpData& row : rows) best = std::max(best, row.RequiredTotalSatisfaction);
    return best;
}

int32_t MaxLevel(const std::vector<LevelUpData>& rows) {
    if (rows.empty()) return 0;
    int32_t best = rows.front().level;
    for (const LevelUpData& row : rows) best = std::max(best, row.level);
    return best;
}

}  // namespace game::LevelTable
