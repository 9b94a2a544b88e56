#pragma once
// The purchase dispatcher. Pressing buy hands the tile's item to the equipped-item slot; the
// dispatcher, listening to it, refuses ("Not enough money!") when the balance is short, sends
// decorations and plants to placement (which charges on confirmation), and for everything else
// charges the price (rounded half to even) at once and acts: installs a device in its holder, feeds
// the fish, releases a fish, builds the tank, or pours the soil. A save follows a second later.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GUIItem;
class Item;
class ItemInstance;
class PlaceableItem;
class TankController;

class InventoryUsageExample : public engine::Component {
public:
    static constexpr float SaveDelay = 1.0f;

    game::ItemInstance* _currentlyEquippedItem = nullptr;
    engine::Ref<game::GUIItem> currentGUIItem;

    void OnEnable() override;
    void OnDisable() override;

    // The buy button: buys the item of the last clicked tile.
    void BuyItem();
    void SetNewGUIITem(GUIItem* newGUIITem) { currentGUIItem = newGUIITem; }
    void OnCurrentlyEquippedItemChanged(Item* newEquippedItem);

    // The price charged for an item: its cost rounded half to even.
    static int PriceOf(const Item& item);

private:
    void BuyDevice(const PlaceableItem& item, engine::GameObject* holder, TankController* tank);
    engine::Routine DelayedSave();
    int _listener = 0;
};

}  // namespace game
