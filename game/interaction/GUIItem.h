#pragma once
// One tile of the shop's grid: the item's icon, name and price, a lock badge with the level that
// unlocks it, and a highlight while its panel is open. A locked tile shows lockedIconColor and
// cannot be clicked; the lock is judged when the grid is filled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class InventoryUsageExample;
class Item;
class ItemInstance;
class ItemPanel;

class GUIItem : public engine::Component {
public:
    // Fields in declaration order.
    game::ItemInstance* _currentEquippedItem = nullptr;
    engine::Ref<engine::Image> _icon;
    std::string _text;  // the raw item name (a text key)
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Text> unlockAtLevelLabel;
    engine::Ref<engine::GameObject> selector;
    engine::Ref<game::InventoryUsageExample> _inventoryUsageExample;
    game::Item* _item = nullptr;
    engine::Ref<game::ItemPanel> _itemPanel;
    engine::Color unlockedIconColor = engine::Color::white();
    engine::Color lockedIconColor = engine::Color::white();

    void Awake() override;
    void OnEnable() override;

    void Initialize(Item* item);
    void OnButtonClick();
    // The tile's part of a purchase: hands its item to the equipped-item slot.
    void BuyItem();
    void SetSelected(bool on);

    Item* GetItem() const { return _item; }
    bool IsLocked() const { return _locked; }

private:
    bool _locked = false;
};

}  // namespace game
