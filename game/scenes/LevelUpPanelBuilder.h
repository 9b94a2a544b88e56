#pragma once
// Builds the player level-up panel on its own canvas above the HUD (the room dimmed behind it):
// the new level in a gold badge, the items it unlocks as tiles, the rewards with their currency
// icons, the claim button and the rewarded-video claim button. Hidden until a level is gained.
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PlayerLevelUpPanel;

class LevelUpPanelBuilder {
public:
    static constexpr int SortingOrder = 700;
    static constexpr const char* TileTemplate = "PlayerLevelUpUnlockedObjectUI";
    static constexpr const char* RewardTemplate = "CurrencyRewardEntryUI";

    // Registers the tile and reward-entry templates. Safe to call again.
    static void RegisterTemplates();
    static PlayerLevelUpPanel* Build();

    // The claim button and the rewarded-video claim button side by side at height `y` of a panel,
    // as every level-up panel has them.
    struct ClaimButtons {
        engine::Button* claim = nullptr;
        engine::Text* claimLabel = nullptr;
        engine::Button* ad = nullptr;
        engine::Text* adLabel = nullptr;
    };
    static ClaimButtons AddClaimButtons(engine::Transform* panel, float y);
};

}  // namespace game
