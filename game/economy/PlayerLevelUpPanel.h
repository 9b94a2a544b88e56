#pragma once
// The panel that opens for each player level gained: the new level, the catalogue items it unlocks
// and the currency rewards, paid when the player claims them. The camera cannot move while it is
// open, and it cannot be closed without claiming.
//
// One panel per level: when several levels are gained at once, or a level is gained while a panel
// is still open, the later levels wait in line and each is shown, and pays its own rewards, after
// the one before it was claimed. The line is kept in the preference store (UnclaimedKey), so levels
// whose rewards were not claimed when the game closed are offered again at the next start.
// "player_level_up" goes to analytics once per level, when the level is gained.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/data/PlayerLevelTable.h"
#include "game/services/AdsManager.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CurrencyRewardEntryUI;
class Item;
class PlayerLevelUpUnlockedObjectUI;

class PlayerLevelUpPanel : public engine::Component {
public:
    static constexpr const char* UnclaimedKey = "UnclaimedPlayerLevelUps";

    struct PendingLevelUp {
        int level = 0;
        std::vector<Item*> unlockedItems;
        std::vector<CurrencyReward> rewards;
    };

    // Registered templates of one unlocked-item tile and one reward entry.
    std::string unlockedObjectTemplate;
    std::string currencyRewardTemplate;
    // The picture of an item's tile (none: the tile keeps its placeholder).
    std::function<engine::SpritePtr(const Item&)> itemPicture;
    engine::Ref<engine::Text> newLevelLabel;
    engine::Ref<engine::Transform> contentRoot;
    engine::Ref<engine::Transform> currencyRewardsRoot;
    engine::Ref<engine::Button> claimBasicRewardButton;
    engine::Ref<engine::Text> basicRewardButtonLabel;
    engine::Ref<engine::Button> claimAdRewardButton;
    engine::Ref<engine::Text> adRewardButtonLabel;
    std::vector<engine::Ref<PlayerLevelUpUnlockedObjectUI>> spawnedItems;
    std::vector<engine::Ref<CurrencyRewardEntryUI>> spawnedCurrencyRewardItems;

    // The rewards of the level on screen.
    const std::vector<CurrencyReward>& CurrencyRewards() const { return currencyRewards_; }

    // Queues this level (showing it at once when no other level waits) and reports it to analytics.
    void Show(int newLevelValue, std::vector<Item*> unlockedItems, std::vector<CurrencyReward> currencyRewards);
    // Pays the rewards of the level on screen, then shows the next level in line or hides.
    void ClaimBasicReward();
    // The same with every amount doubled (after a completed rewarded video).
    void ClaimRvReward();
    // The ad claim: plays a rewarded video and, when it was watched to the end, claims doubled.
    void TryClaimAdReward();
    void HandleShowAdResult(AdsManager::AdResult result);
    void ApplyCurrencyReward(RewardCurrencyType currencyType, int amount);
    void Hide();

    // Puts back the levels stored under UnclaimedKey (items looked up by level) and shows the first.
    void RestoreUnclaimed(const std::function<std::vector<Item*>(int)>& itemsForLevel);

    bool IsShown() const;
    const std::deque<PendingLevelUp>& Pending() const { return pending_; }
    int ShownLevel() const { return pending_.empty() ? 0 : pending_.front().level; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Display(const PendingLevelUp& entry);
    void Claim(int multiplier);
    void StoreUnclaimed() const;
    engine::Routine DelayedLayoutUpdate();

    std::deque<PendingLevelUp> pending_;
    std::vector<CurrencyReward> currencyRewards_;
};

}  // namespace game
