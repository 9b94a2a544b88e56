#include "game/interaction/GUIItemsSpawner.h"

#include "engine/core/GameObject.h"
#include "game/data/Inventory.h"
#include "game/interaction/GUIItem.h"

namespace game {

void GUIItemsSpawner::RefreshItems(ItemCategory itemCategory) {
    _shown = itemCategory;
    engine::Transform* grid = transform();
    for (int i = grid->childCount() - 1; i >= 0; --i) {
        engine::GameObject* tile = grid->GetChild(i)->gameObject();
        // Hidden at once, so the layout and the hit test never see the old tiles.
        tile->SetActive(false);
        engine::Destroy(tile);
    }
    if (!_inventory || !itemTemplate) return;
    for (Item* item : _inventory->GetItemsInCategory(itemCategory)) {
        if (GUIItem* tile = itemTemplate(grid)) tile->Initialize(item);
    }
}

}  // namespace game
