#pragma once
// A shared slot for the currently chosen item (the shop hands the bought item to the purchase
// handler through it). Like the engine's Variable: assigning stores first and then notifies,
// also when the value is empty or unchanged.
#include <string>

#include "engine/core/Action.h"
#include "game/data/Item.h"

namespace game {

class ItemInstance {
public:
    ItemInstance() = default;
    explicit ItemInstance(std::string name) : name_(std::move(name)) {}

    Item* Instance() const { return _item; }
    void SetInstance(Item* item) {
        _item = item;
        OnInstanceChanged.Invoke(item);
    }
    const std::string& name() const { return name_; }

    engine::Action<Item*> OnInstanceChanged;

private:
    std::string name_ = "ItemInstance";
    Item* _item = nullptr;
};

}  // namespace game
