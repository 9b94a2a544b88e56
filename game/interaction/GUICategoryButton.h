#pragma once
// The button on a subcategory tab: clicking it fills the shop's grid with its category. Its label
// takes the category's term in the player's language when the table has one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ItemCategory.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GuiInventory;

class GUICategoryButton : public engine::Component {
public:
    engine::Ref<game::GuiInventory> guiInventory;
    ItemCategory itemsCategory = ItemCategory::None;
    engine::Ref<engine::Text> _subcategoryLabel;
    engine::Ref<engine::Button> _button;

    // The tab term of a category, or "" for a category without one.
    static std::string TermFor(ItemCategory category);

    void Awake() override;
    // What a click does: fill the grid with itemsCategory.
    void Click();
};

}  // namespace game
