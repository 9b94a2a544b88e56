#pragma once
// The authored player progression (content/player_levels.json): experience thresholds,
// experience per action, and what each level unlocks and pays. The economy builds its level
// manager from this; items are resolved to catalogue entries already.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/AquariumPlaceableItem.h"
#include "game/data/FishPlaceableItem.h"
#include "game/data/Item.h"

namespace game {

enum class RewardCurrencyType : int32_t { Money = 0, Gems = 1 };

struct CurrencyReward {
    RewardCurrencyType currencyType = RewardCurrencyType::Money;
    int32_t amount = 0;
};

struct PlayerLevelThreshold {
    int32_t playerLevel = 1;
    int32_t expThreshold = 0;  // experience to rise from playerLevel - 1 to playerLevel
};

struct ExpPerAction {
    std::string actionKey;  // "fish_level_up_1_2", ...
    int32_t expValue = 0;
};

struct LevelUnlocks {
    int32_t level = 1;
    std::vector<AquariumPlaceableItem*> aquariums;
    std::vector<FishPlaceableItem*> fish;
    std::vector<Item*> items;
    std::vector<CurrencyReward> currencyRewards;

    // Tanks first, then fish, then the rest.
    std::vector<Item*> AllItems() const {
        std::vector<Item*> all(aquariums.begin(), aquariums.end());
        all.insert(all.end(), fish.begin(), fish.end());
        all.insert(all.end(), items.begin(), items.end());
        return all;
    }
};

struct PlayerLevelTable {
    std::vector<PlayerLevelThreshold> levelData;
    std::vector<ExpPerAction> expPerActionsData;
    std::vector<LevelUnlocks> itemsByLevelData;
    std::vector<CurrencyReward> defaultCurrencyRewards;
};

}  // namespace game
