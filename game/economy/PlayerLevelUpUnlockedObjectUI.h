#pragma once
// One unlocked-item tile of the player level-up panel: the item's picture and its name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PlayerLevelUpUnlockedObjectUI : public engine::Component {
public:
    engine::Ref<engine::Image> unlockedObjectImage;
    engine::Ref<engine::Text> nameLabel;

    void SetImage(engine::SpritePtr sprite);
    void SetName(const std::string& name);
};

}  // namespace game
