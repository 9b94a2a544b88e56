#pragma once
// The panel that grows a fish or a plant to its next stage. The inspector hands over to it when it
// shows a living creature that has gathered enough satisfaction: the inspector closes, the panel
// shows the creature's stages with the one being reached highlighted and the player experience the
// growth pays. Claiming raises the creature's level and pays the experience (twice as much after a
// rewarded video); then the inspector opens again on the grown creature, unless the player reached
// a new level, whose own panel is then on screen. The panel cannot be closed without claiming; the
// growth is not stored until the claim, so an unclaimed one is offered again at the next inspection.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "game/services/AdsManager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class InspectItem;
class Item;
class SatisfactionModule;

class ObjectLevelUpPanel : public engine::Component {
public:
    static constexpr std::array<const char*, 3> FishStageNames{"Baby", "Juvenile", "Adult"};
    static constexpr std::array<const char*, 3> PlantStageNames{"Small", "Medium", "Big"};

    engine::Ref<engine::Text> titleLabel;
    std::vector<engine::Ref<engine::Text>> upgradedObjectLevelLabels;  // one per stage, three or more
    std::vector<engine::Ref<engine::Image>> upgradedObjectImages;      // one per stage, no more than labels
    engine::Ref<engine::Text> expRewardLabel;
    engine::Ref<engine::Button> claimBasicRewardButton;
    engine::Ref<engine::Text> basicRewardButtonLabel;
    engine::Ref<engine::Button> claimAdRewardButton;
    engine::Ref<engine::Text> adRewardButtonLabel;
    engine::Ref<InspectItem> targetInspectItem;
    int basicRewardExp = 0;
    engine::Color currentLevelColor{1, 1, 1, 1};
    engine::Color nonCurrentLevelObjectColor{1, 1, 1, 1};
    engine::Color nonCurrentLevelTextColor{1, 1, 1, 1};
    // The picture of the species' catalogue item (none: the images keep theirs).
    std::function<engine::SpritePtr(const Item&)> itemPicture;

    // Leaves the inspector and shows the next stage of the inspected creature.
    void Show(InspectItem& inspectItem);
    // Grows the creature and pays basicRewardExp, then hides.
    void ClaimBasicReward();
    // The same with twice the experience (after a completed rewarded video).
    void ClaimRvReward();
    // The rewarded-video claim's button: a video, then ClaimRvReward if it was watched to the end.
    void TryClaimAdReward();
    void HandleShowAdResult(AdsManager::AdResult result);
    // Reopens the inspector on the creature unless the player levelled up; saves and refreshes the HUD.
    void Hide(bool wasPlayerLeveledUp);

    bool IsShown() const;

    void OnEnable() override;
    void OnDisable() override;

    // The creature's growth record: a fish's, else a placed plant's; none for other objects.
    static SatisfactionModule* SatisfactionOf(const InspectItem& item);

private:
    // Stage names, pictures, highlight and experience for a creature about to reach `newLevel`.
    void FillDetails(const std::array<const char*, 3>& stageNames, const Item* speciesItem, int expForNewLevel,
                     int newLevel);
    void Claim(int multiplier);
};

}  // namespace game
