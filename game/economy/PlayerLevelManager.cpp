/*
 * Keeps player level and experience in the preference store and turns gained experience into
 * level-ups. LoadFrom must run before Awake, which derives the first threshold and the merged
 * unlock lists from the loaded table. An award then goes through AddExpCheckPlayerLevelUp, which
 * spends experience level by level, opens the panel for each level gained and refills the shop.
 * Experience is stored as the remainder within the current level, not as a lifetime total.
 */
#include "game/economy/PlayerLevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/session/HudRefresh.h"
#include "game/economy/NewItemsManager.h"
#include "game/economy/PlayerLevelUpPanel.h"
#include "game/session/PrefKeys.h"

namespace game {

int PlayerLevelManager::NextLevelExpThreshold = 0;

namespace {
// Static state outlives the component, so it is returned to its initial value through the engine's
// reset hook.
engine::StaticReset g_reset([] {
    PlayerLevelManager::NextLevelExpThreshold = 0;
});
}  // namespace

int PlayerLevelManager::PlayerLevel() {
    return engine::PlayerPrefs::GetInt(PrefKeys::PlayerLevel, PrefKeys::PlayerLevelDefault);
}
void PlayerLevelManager::SetPlayerLevel(int level) { engine::PlayerPrefs::SetInt(PrefKeys::PlayerLevel, level); }
int PlayerLevelManager::PlayerExp() {
    return engine::PlayerPrefs::GetInt(PrefKeys::PlayerExperience, PrefKeys::PlayerExperienceDefault);
}
void PlayerLevelManager::SetPlayerExp(int exp) { engine::PlayerPrefs::SetInt(PrefKeys::PlayerExperience, exp); }

// The result is at least 1, which the level-up loop relies on to make progress with each pass.
int PlayerLevelManager::ThresholdFor(const PlayerLevelData& data, int level) {
    const int threshold = data.GetLevelDefinition(level).expThreshold;
    if (threshold > 0) return threshold;
    // A level that costs nothing would level up forever; the content check reports such tables.
    engine::Log::Error("Player level " + std::to_string(level) + " has no positive experience threshold; using 1");
    return 1;
}

void PlayerLevelManager::LoadFrom(const PlayerLevelTable& table) {
    playerLevelData = PlayerLevelData::FromTable(table);
    itemsByLevelData = table.itemsByLevelData;
    defaultCurrencyRewards = table.defaultCurrencyRewards;
}

void PlayerLevelManager::Awake() {
    // A second instance stops here, before it can touch the shared threshold or the shop.
    if (!ClaimInstance()) return;
    NextLevelExpThreshold = ThresholdFor(playerLevelData, PlayerLevel() + 1);
    itemsByLevelDict.clear();
    for (const ItemsByLevelData& entry : itemsByLevelData) {
        // Entries that repeat a level are appended to the first one's list. A linear search over
        // pairs keeps the levels in listing order, which a sorted map would lose.
        auto it = std::find_if(itemsByLevelDict.begin(), itemsByLevelDict.end(),
                               [&](const auto& e) { return e.first == entry.level; });
        std::vector<Item*> all = entry.AllItems();
        if (it == itemsByLevelDict.end()) itemsByLevelDict.emplace_back(entry.level, std::move(all));
        else it->second.insert(it->second.end(), all.begin(), all.end());
    }
    LoadItemsFromCurrentLevel();
}

void PlayerLevelManager::Start() {
    // Level-ups whose rewards were never claimed (the game closed with the panel open) come back.
    if (PlayerLevelUpPanel* panel = playerLevelUpPanel.get())
        panel->RestoreUnclaimed([this](int level) { return ItemsForLevel(level); });
}

std::vector<Item*> PlayerLevelManager::ItemsForLevel(int level) const {
    for (const auto& [l, items] : itemsByLevelDict)
        if (l == level) return items;
    return {};
}

std::vector<PlayerLevelManager::CurrencyRewardData> PlayerLevelManager::RewardsForLevel(int level) const {
    // An entry with an empty reward list still counts as a match, so that level pays nothing
    // instead of the defaults.
    for (const ItemsByLevelData& entry : itemsByLevelData)
        if (entry.level == level) return entry.currencyRewards;
    return defaultCurrencyRewards;
}

void PlayerLevelManager::LoadItemsFromCurrentLevel() {
    NewItemsManager* shop = newItemsManager.get();
    if (shop) {
        shop->UnloadAllItemsAdded();
        // Items of all levels are listed, not just those already unlocked; each is tagged with its
        // level. An item under two levels is listed once, but its required level is set last by
        // the later one.
        for (auto& [level, items] : itemsByLevelDict) {
            for (Item* item : items) {
                if (item) item->SetRequiredLevel(level);
                shop->AddItemToInventory(item);
            }
        }
        shop->SortInventoryByLevel();
    }
    HudRefresh::Request();
}

bool PlayerLevelManager::AddExpCheckPlayerLevelUp(int addedExp) {
    // Added in 64 bits and clamped, since two large int values could overflow before the limit is
    // applied.
    const int64_t sum = static_cast<int64_t>(PlayerExp()) + addedExp;
    SetPlayerExp(static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    bool leveledUp = false;
    // With 80 experience, a threshold of 100 and 150 added, the sum is 230. The first pass leaves
    // 130; if the next threshold is 120, a second pass leaves 10 and the loop ends, two levels up.
    // Awake must have set the threshold, because at 0 even an award of 0 would gain a level.
    while (PlayerExp() >= NextLevelExpThreshold) {
        SetPlayerExp(PlayerExp() - NextLevelExpThreshold);
        SetPlayerLevel(PlayerLevel() + 1);
        const int level = PlayerLevel();
        // Has to follow the level change, so that the next pass compares against the new level's
        // cost.
        NextLevelExpThreshold = ThresholdFor(playerLevelData, level + 1);
        if (PlayerLevelUpPanel* panel = playerLevelUpPanel.get()) panel->Show(level, ItemsForLevel(level), RewardsForLevel(level));
        leveledUp = true;
    }
    LoadItemsFromCurrentLevel();
    HudRefresh::Request();
    return leveledUp;
}

void PlayerLevelManager::AddExp(ExpGainAction expGainAction) {
    AddExpCheckPlayerLevelUp(playerLevelData.GetExpByAction(expGainAction));
}

}  // namespace game
