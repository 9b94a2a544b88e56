#pragma once
// Maps catalogue items to the small integers a save stores for placed objects: an item's save
// identifier is its index in the save-identifier catalogue. That list only ever grows at its end,
// so identifiers in old saves keep naming the same item.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/data/Inventory.h"
#include "game/data/Item.h"

namespace game {

class GrabItemSaveList : public engine::SingleInstance<GrabItemSaveList> {
public:
    // The instance; empty until the first one is created.
    static inline engine::Ref<GrabItemSaveList>& grabItemSaveList = instance_;

    // Editor-set: the save-identifier catalogue. Left unset, the shared game data's catalogue is
    // used (the one content/save_ids.json describes).
    Inventory* staticIDInventory = nullptr;
    // Taken from staticIDInventory when the component is created.
    std::vector<Item*> allItemsStaticID;

    void Awake() override;

    // Index of the item in the catalogue; -1 for a missing item or one not in it.
    int GetItemID(const Item* item) const;
    // The item behind a save identifier; nullptr for an identifier out of range or a retired slot.
    Item* GetItemToSpawn(int itemID) const;
};

}  // namespace game
