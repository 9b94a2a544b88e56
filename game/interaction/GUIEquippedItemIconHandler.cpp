/*
 * Shows the icon of whatever item the equipped slot holds. While enabled it listens to the slot's
 * change event, and the first refresh on enabling catches changes made while it was off.
 */
#include "game/interaction/GUIEquippedItemIconHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/ItemInstance.h"
#include "game/interaction/ItemIcons.h"

namespace game {

void GUIEquippedItemIconHandler::OnEnable() {
    if (!_currentlyEquippedItem) return;
    engine::Ref<GUIEquippedItemIconHandler> self = this;
    _listener = _currentlyEquippedItem->OnInstanceChanged.Add([self](Item* item) {
        if (self) self->RefreshIcon(item);
    });
    RefreshIcon(_currentlyEquippedItem->Instance());
}

void GUIEquippedItemIconHandler::OnDisable() {
    if (_currentlyEquippedItem) _currentlyEquippedItem->OnInstanceChanged.Remove(_listener);
}

// The argument is ignored: the slot is read again, so both callers show its current state.
void GUIEquippedItemIconHandler::RefreshIcon(Item*) {
    engine::Image* image = _image.get();
    if (!image) return;
    Item* item = _currentlyEquippedItem ? _currentlyEquippedItem->Instance() : nullptr;
    image->gameObject()->SetActive(item != nullptr);
    if (item) image->SetSprite(ItemIcons::SpriteFor(*item));
}

}  // namespace game
