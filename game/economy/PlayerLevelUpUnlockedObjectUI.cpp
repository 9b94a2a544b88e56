/*
 * Fills one tile: a picture replaces the placeholder mark, and a null picture leaves the tile as
 * it was.
 */
#include "game/economy/PlayerLevelUpUnlockedObjectUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void PlayerLevelUpUnlockedObjectUI::SetImage(engine::SpritePtr sprite) {
    if (!sprite) return;
    if (engine::Image* image = unlockedObjectImage.get()) {
        image->SetSprite(std::move(sprite));
        // White at full alpha shows the sprite untinted, whatever colour the empty image had.
        image->SetColor({1, 1, 1, 1});
        image->SetPreserveAspect(true);
    }
    if (placeholderMark) placeholderMark->SetActive(false);
}

void PlayerLevelUpUnlockedObjectUI::SetName(const std::string& name) {
    if (engine::Text* label = nameLabel.get()) label->SetText(name);
}

}  // namespace game
