#include "game/economy/PlayerLevelUpUnlockedObjectUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void PlayerLevelUpUnlockedObjectUI::SetImage(engine::SpritePtr sprite) {
    if (engine::Image* image = unlockedObjectImage.get()) image->SetSprite(std::move(sprite));
}

void PlayerLevelUpUnlockedObjectUI::SetName(const std::string& name) {
    if (engine::Text* label = nameLabel.get()) label->SetText(name);
}

}  // namespace game
