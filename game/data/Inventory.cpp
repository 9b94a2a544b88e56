/*
 * Filters, sorts and indexes a list of item pointers in which a slot may be empty.
 */
#include "game/data/Inventory.h"

#include <algorithm>
#include <climits>

namespace game {

std::vector<Item*> Inventory::GetItemsInCategory(game::ItemCategory category) const {
    std::vector<Item*> result;
    for (Item* item : _items)
        if (item && item->ItemCategory() == category) result.push_back(item);
    return result;
}

void Inventory::SortByAscendingLevel() {
    std::vector<Item*> sorted = _items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) {
        // Empty slots rank below every real level and so gather at the front. Sorting moves
        // indices, so a list whose indices serve as save identifiers must not be sorted.
        int la = a ? a->RequiredLevel() : INT_MIN;
        int lb = b ? b->RequiredLevel() : INT_MIN;
        return la < lb;
    });
    _items = std::move(sorted);
}

int Inventory::IndexOf(const Item* item) const {
    // A null search would otherwise find the first empty slot.
    if (!item) return -1;
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
}

Item* Inventory::At(int index) const {
    if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(index)];
}

}  // namespace game
