#pragma once
// The equipped item's icon on the HUD: hidden when nothing is equipped.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class Item;
class ItemInstance;

class GUIEquippedItemIconHandler : public engine::Component {
public:
    game::ItemInstance* _currentlyEquippedItem = nullptr;
    engine::Ref<engine::Image> _image;

    void OnEnable() override;
    void OnDisable() override;
    void RefreshIcon(Item* _newEquippedItem);

private:
    int _listener = 0;
};

}  // namespace game
