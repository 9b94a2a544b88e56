#pragma once
// The player's level and experience ("PlayerLevel", "PlayerExperience", read and written through
// the preference store on every access), the experience needed for the next level, and the table
// of what each level unlocks and pays. Each level gained opens the player level-up panel with that
// level's unlocked items and rewards; the rewards are paid when the player claims them there.
// One instance; a second one destroys its own object.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/data/PlayerLevelTable.h"
#include "game/economy/PlayerLevelData.h"

namespace game {

class NewItemsManager;
class PlayerLevelUpPanel;

class PlayerLevelManager : public engine::SingleInstance<PlayerLevelManager> {
public:
    using ItemsByLevelData = LevelUnlocks;
    using CurrencyRewardData = CurrencyReward;

    static inline engine::Ref<PlayerLevelManager>& Instance = instance_;

    engine::Ref<NewItemsManager> newItemsManager;
    engine::Ref<PlayerLevelUpPanel> playerLevelUpPanel;
    PlayerLevelData playerLevelData;
    std::vector<ItemsByLevelData> itemsByLevelData;
    std::vector<CurrencyRewardData> defaultCurrencyRewards;
    // Level -> unlocked items, levels in the order they were first listed.
    std::vector<std::pair<int, std::vector<Item*>>> itemsByLevelDict;

    static int PlayerLevel();
    static void SetPlayerLevel(int level);
    static int PlayerExp();
    static void SetPlayerExp(int exp);
    // Experience needed to reach the next level; recomputed at creation and every level-up.
    static int NextLevelExpThreshold;

    // Takes the level table, the unlocks and the default rewards from the authored content.
    void LoadFrom(const PlayerLevelTable& table);

    // Adds experience and performs every level-up it reaches; true if at least one level was gained.
    bool AddExpCheckPlayerLevelUp(int addedExp);
    void AddExp(ExpGainAction expGainAction);
    void LoadItemsFromCurrentLevel();

    // The items unlocked at `level` (every entry of that level merged), or empty.
    std::vector<Item*> ItemsForLevel(int level) const;
    // The rewards paid for reaching `level`: the first entry of that level, else the defaults.
    std::vector<CurrencyRewardData> RewardsForLevel(int level) const;

    void Awake() override;
    void Start() override;

private:
    static int ThresholdFor(const PlayerLevelData& data, int level);
};

}  // namespace game
