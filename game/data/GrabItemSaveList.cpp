/*
 * Translates between catalogue items and save identifiers by position in a list that Awake copies
 * from the save catalogue.
 */
#include "game/data/GrabItemSaveList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "game/data/GameData.h"

namespace game {

void GrabItemSaveList::Awake() {
    if (!ClaimInstance()) return;
    if (!staticIDInventory) staticIDInventory = &GameData::Shared().SaveIdCatalogue();
    // This copies the pointers, so entries added to the inventory afterwards are not seen here.
    allItemsStaticID = staticIDInventory->Items();
}

int GrabItemSaveList::GetItemID(const Item* item) const {
    // Retired slots are nullptr, so searching for null would return the first retired index.
    if (!item) return -1;
    auto it = std::find(allItemsStaticID.begin(), allItemsStaticID.end(), item);
    return it == allItemsStaticID.end() ? -1 : static_cast<int>(it - allItemsStaticID.begin());
}

Item* GrabItemSaveList::GetItemToSpawn(int itemID) const {
    if (itemID < 0 || itemID >= static_cast<int>(allItemsStaticID.size())) return nullptr;
    return allItemsStaticID[static_cast<size_t>(itemID)];
}

}  // namespace game
