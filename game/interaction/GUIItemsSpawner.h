#pragma once
// The shop's grid: one tile per catalogue item of the chosen category, in catalogue order (by
// unlock level). Its own object is the grid; the tiles are its children.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/data/ItemCategory.h"

namespace engine {
class GameObject;
}

namespace game {

class GUIItem;
class Inventory;

class GUIItemsSpawner : public engine::Component {
public:
    // Builds one tile under the given grid (the scene's tile template).
    std::function<GUIItem*(engine::Transform* grid)> itemTemplate;
    game::Inventory* _inventory = nullptr;

    void RefreshItems(ItemCategory itemCategory);
    ItemCategory ShownCategory() const { return _shown; }

private:
    ItemCategory _shown = ItemCategory::None;
};

}  // namespace game
