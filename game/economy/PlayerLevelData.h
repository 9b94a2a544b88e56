#pragma once
// The experience side of the player's progression: how much experience each level costs and how
// much each kind of action pays. Built from the authored level table.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/PlayerLevelTable.h"

namespace game {

enum class ExpGainAction { LevelUpFish1To2 = 0, LevelUpFish2To3 = 1, LevelUpPlant1To2 = 2, LevelUpPlant2To3 = 3 };
const char* ToString(ExpGainAction action);

struct LevelDefinition {
    int playerLevel = 1;
    int expThreshold = 0;  // experience to rise from playerLevel - 1 to playerLevel
};

struct ExpPerActionDefinition {
    std::string actionKey;
    int expValue = 0;
    ExpGainAction ActionType = ExpGainAction::LevelUpFish1To2;
};

class PlayerLevelData {
public:
    std::vector<LevelDefinition> levelData;
    std::vector<ExpPerActionDefinition> expPerActionsData;

    static PlayerLevelData FromTable(const PlayerLevelTable& table);

    // Sets every entry's ActionType from its actionKey.
    void OnEnable();

    // level <= 0: the first entry; below the last entry's level: the entry of that level; otherwise
    // (and for a level missing inside the table) the last entry. An empty table gives threshold 0.
    LevelDefinition GetLevelDefinition(int level) const;
    // The first entry for the action; missing: an error line and the first entry's value.
    int GetExpByAction(ExpGainAction expGainAction) const;
    // Exact, case-sensitive; anything else: an error line and LevelUpFish1To2.
    static ExpGainAction ActionKeyToExpGainAction(std::string_view actionKey);
};

}  // namespace game
