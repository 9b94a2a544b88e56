/*
 * Turns the authored level table into lookups for level costs and action payments. FromTable
 * copies the rows and then resolves each text key to an enum value, which GetExpByAction searches
 * by. Lookups that find no match fall back to an existing entry or to 0, so callers get a number
 * in each case.
 */
#include "game/economy/PlayerLevelData.h"

#include "engine/core/Log.h"

namespace game {

const char* ToString(ExpGainAction action) {
    switch (action) {
        case ExpGainAction::LevelUpFish1To2: return "LevelUpFish1To2";
        case ExpGainAction::LevelUpFish2To3: return "LevelUpFish2To3";
        case ExpGainAction::LevelUpPlant1To2: return "LevelUpPlant1To2";
        case ExpGainAction::LevelUpPlant2To3: return "LevelUpPlant2To3";
    }
    // Reached only by a value outside the four enumerators.
    return "LevelUpFish1To2";
}

PlayerLevelData PlayerLevelData::FromTable(const PlayerLevelTable& table) {
    PlayerLevelData data;
    for (const PlayerLevelThreshold& t : table.levelData) data.levelData.push_back({t.playerLevel, t.expThreshold});
    for (const ExpPerAction& a : table.expPerActionsData) data.expPerActionsData.push_back({a.actionKey, a.expValue, {}});
    // The rows above were added with a zero action type, which equals LevelUpFish1To2. Until this
    // call, every row would answer for that action.
    data.OnEnable();
    return data;
}

void PlayerLevelData::OnEnable() {
    for (ExpPerActionDefinition& e : expPerActionsData) e.ActionType = ActionKeyToExpGainAction(e.actionKey);
}

LevelDefinition PlayerLevelData::GetLevelDefinition(int level) const {
    if (levelData.empty()) return {level, 0};
    if (level <= 0) return levelData.front();
    // With entries for levels 1, 2 and 4, asking for 3 passes this bound but matches no row and
    // ends at the entry for 4. Asking for 9 skips the search. The bound uses the last row, so rows
    // need ascending levels.
    if (level < levelData.back().playerLevel)
        for (const LevelDefinition& d : levelData)
            if (d.playerLevel == level) return d;
    return levelData.back();
}

int PlayerLevelData::GetExpByAction(ExpGainAction expGainAction) const {
    for (const ExpPerActionDefinition& e : expPerActionsData)
        if (e.ActionType == expGainAction) return e.expValue;
    engine::Log::Error(std::string("Missing exp gain data for action ") + ToString(expGainAction) +
                       ", returning default exp value");
    return expPerActionsData.empty() ? 0 : expPerActionsData.front().expValue;
}

ExpGainAction PlayerLevelData::ActionKeyToExpGainAction(std::string_view actionKey) {
    if (actionKey == "fish_level_up_1_2") return ExpGainAction::LevelUpFish1To2;
    if (actionKey == "fish_level_up_2_3") return ExpGainAction::LevelUpFish2To3;
    if (actionKey == "plant_level_up_1_2") return ExpGainAction::LevelUpPlant1To2;
    if (actionKey == "plant_level_up_2_3") return ExpGainAction::LevelUpPlant2To3;
    engine::Log::Error("Action key " + std::string(actionKey) + " not supported, add here if it's required");
    return ExpGainAction::LevelUpFish1To2;
}

}  // namespace game
