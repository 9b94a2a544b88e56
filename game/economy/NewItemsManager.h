#pragma once
// Fills the shop's catalogue at run time (the player level manager drives it from the level table)
// and empties it again when destroyed, so the catalogue holds no run-time content afterwards.
#include "engine/core/Component.h"

namespace game {

class Inventory;
class Item;

class NewItemsManager : public engine::Component {
public:
    game::Inventory* mainInventory = nullptr;

    // Logs "Trying to add null item!" for a missing item; an item already listed is ignored.
    void AddItemToInventory(Item* itemToAdd);
    void UnloadAllItemsAdded();
    // Stable: items of one level keep their order.
    void SortInventoryByLevel();
    bool CheckContainsItem(const Item* itemToCheck) const;

    void OnDestroy() override { UnloadAllItemsAdded(); }
};

}  // namespace game
