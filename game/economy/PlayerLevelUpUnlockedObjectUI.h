#pragma once
// One unlocked-item tile of the player level-up panel: the item's picture and its name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PlayerLevelUpUnlockedObjectUI : public engine::Component {
public:
    engine::Ref<engine::Image> unlockedObjectImage;
    engine::Ref<engine::Text> nameLabel;
    // Shown while the tile has no picture of its own.
    engine::Ref<engine::GameObject> placeholderMark;

    void SetImage(engine::SpritePtr sprite);
    void SetName(const std::string& name);
};

}  // namespace game
