#pragma once
// A catalogue item: everything the player can buy. Never used directly, only through its
// subclasses (PlaceableItem and the kinds derived from it). Authored in content/items; shared
// read-only, except RequiredLevel, which the player-level table assigns at load.
#include <string>

#include "game/data/ItemCategory.h"

namespace game {

class Item {
public:
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Fields in authored order. `_name` and `itemDescription` are text keys, not display texts.
    game::ItemCategory itemCategory = game::ItemCategory::None;
    std::string _name = "New item";
    std::string _icon;  // icon name; tiles draw it procedurally when no picture exists
    std::string itemDescription;
    float itemCost = 0.0f;
    std::string waterType;  // "F", "S" or empty

    // Content id the data files use to refer to this item ("tank_nano"). Not a save identifier:
    // saves store the index in the save-identifier catalogue.
    std::string id;

    game::ItemCategory ItemCategory() const { return itemCategory; }
    const std::string& Name() const { return _name; }
    const std::string& Icon() const { return _icon; }

    int RequiredLevel() const { return requiredLevel_; }
    void SetRequiredLevel(int level) { requiredLevel_ = level; }

protected:
    Item() = default;

private:
    int requiredLevel_ = 0;
};

}  // namespace game
