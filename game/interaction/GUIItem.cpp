/*
 * Fills a shop tile from an item and passes clicks on to the rest of the shop. Initialize sets the
 * labels, icon and lock; a click then opens the item panel and names this tile to the buyer
 * object, whose purchase can come back through BuyItem. The item pointer stored by Initialize
 * links these steps, so a click before it does nothing.
 */
#include "game/interaction/GUIItem.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Item.h"
#include "game/data/ItemInstance.h"
#include "game/data/PlaceableItem.h"
#include "game/interaction/InventoryUsageExample.h"
#include "game/interaction/ItemIcons.h"
#include "game/interaction/ItemPanel.h"
#include "game/interaction/ShopEconomy.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

void GUIItem::Awake() {
    if (engine::Button* b = _button.get()) {
        engine::Ref<GUIItem> self = this;
        b->onClick.Add([self] {
            if (self) self->OnButtonClick();
        });
    }
    if (!_itemPanel) _itemPanel = engine::FindObjectOfType<ItemPanel>(true);
    if (!_inventoryUsageExample) _inventoryUsageExample = engine::FindObjectOfType<InventoryUsageExample>(true);
}

// Drops a highlight left over from before the tile was disabled.
void GUIItem::OnEnable() { SetSelected(false); }

void GUIItem::SetSelected(bool on) {
    if (engine::GameObject* s = selector.get()) s->SetActive(on);
}

void GUIItem::Initialize(Item* item) {
    _item = item;
    if (engine::Image* icon = _icon.get()) icon->SetSprite(item ? ItemIcons::SpriteFor(*item) : nullptr);
    _text = item ? item->Name() : std::string();
    if (!item) return;
    if (engine::Text* t = titleLabel.get()) t->SetText(ItemPanel::TitleCase(LocalizedTexts::Get(item->Name())));
    if (engine::Text* t = unlockAtLevelLabel.get()) t->SetText(std::to_string(item->RequiredLevel()));
    // The sign of the cost is dropped: an itemCost of -50 is shown as 50.
    if (engine::Text* t = priceLabel.get()) t->SetText("<sprite=0>" + ItemPanel::FloatText(std::fabs(item->itemCost)));
    // Reaching the required level is enough: for an item of level 5, a player at 4 finds it locked
    // and a player at 5 does not.
    _locked = ShopEconomy::PlayerLevel() < item->RequiredLevel();
    if (engine::Image* icon = _icon.get()) icon->SetColor(_locked ? lockedIconColor : unlockedIconColor);
    if (engine::Button* b = _button.get()) b->SetInteractable(!_locked);
    if (engine::GameObject* lock = lockObject.get()) lock->SetActive(_locked);
}

void GUIItem::OnButtonClick() {
    if (!_item) return;
    // The cast gives null for an item that is not placeable, and the panel then gets an empty
    // representation name.
    auto* placeable = dynamic_cast<PlaceableItem*>(_item);
    if (ItemPanel* panel = _itemPanel.get()) {
        panel->OpenItemPanel(this, _item, LocalizedTexts::Get(_item->Name()),
                             placeable ? placeable->PhysicalRepresentation() : std::string());
    }
    if (InventoryUsageExample* buyer = _inventoryUsageExample.get()) buyer->SetNewGUIITem(this);
    SetSelected(true);
}

void GUIItem::BuyItem() {
    if (_currentEquippedItem) _currentEquippedItem->SetInstance(_item);
}

}  // namespace game
