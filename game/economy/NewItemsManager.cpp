/*
 * Edits the item list of the inventory it points to, and does nothing to it while no inventory is
 * set.
 */
#include "game/economy/NewItemsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/Inventory.h"

namespace game {

void NewItemsManager::AddItemToInventory(Item* itemToAdd) {
    if (!itemToAdd) {
        engine::Log::Warning("Trying to add null item!");
        return;
    }
    // Duplicates are judged by pointer, so two separate Item objects with equal contents would
    // both be listed.
    if (!mainInventory || CheckContainsItem(itemToAdd)) return;
    mainInventory->Items().push_back(itemToAdd);
}

void NewItemsManager::UnloadAllItemsAdded() {
    // Empties the whole list, including entries that were not added through AddItemToInventory.
    if (mainInventory) mainInventory->Items().clear();
}

void NewItemsManager::SortInventoryByLevel() {
    if (mainInventory) mainInventory->SortByAscendingLevel();
}

bool NewItemsManager::CheckContainsItem(const Item* itemToCheck) const {
    if (!mainInventory) return false;
    const auto& items = mainInventory->Items();
    return std::find(items.begin(), items.end(), itemToCheck) != items.end();
}

}  // namespace game
