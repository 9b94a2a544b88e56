#pragma once
// One reward line of the player level-up panel: the currency's icon and "x{amount}".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/data/PlayerLevelTable.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CurrencyRewardEntryUI : public engine::Component {
public:
    engine::Ref<engine::Text> rewardAmountLabel;
    engine::Ref<engine::Image> rewardImage;
    engine::SpritePtr moneySprite;
    engine::SpritePtr gemsSprite;

    void SetAmount(int newAmount);
    // Money: moneySprite; Gems: gemsSprite; any other value leaves the image as it is.
    void SetCurrencyRewardIcon(RewardCurrencyType currencyType);
};

}  // namespace game
