#pragma once
// An ordered item list. Two are used: the shop catalogue (refilled at run time and sorted by
// level) and the save-identifier catalogue (an item's index identifies it in saves; retired
// indices hold nullptr so later indices never move).
#include <string>
#include <vector>

#include "game/data/Item.h"

namespace game {

class Inventory {
public:
    Inventory() = default;
    explicit Inventory(std::string name) : name_(std::move(name)) {}

    std::vector<Item*>& Items() { return _items; }
    const std::vector<Item*>& Items() const { return _items; }
    const std::string& name() const { return name_; }

    // The items of that category in list order (a new list on each call; empty slots skipped).
    std::vector<Item*> GetItemsInCategory(game::ItemCategory category) const;
    // Stable: items of the same level keep their relative order.
    void SortByAscendingLevel();

    // Index of the item in the list, or -1.
    int IndexOf(const Item* item) const;
    // The item at that index, or nullptr (out of range or a retired slot).
    Item* At(int index) const;

private:
    std::string name_ = "Inventory";
    std::vector<Item*> _items;
};

}  // namespace game
