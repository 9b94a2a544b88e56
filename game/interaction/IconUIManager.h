#pragma once
// One main category icon. Clicking it shows its selector and its subcategory panel, activates the
// panel's first tab and fills the grid with that tab's category.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class GUICategoryButton;
class SubcategoryIconsManager;

class IconUIManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> subcategoryToOpen;
    engine::Ref<engine::GameObject> itemSelector;
    // Found when initialised: the icon's second child, the panel's manager, and the category
    // button on the panel's first subcategory icon.
    engine::Ref<engine::GameObject> selector;
    engine::Ref<game::SubcategoryIconsManager> subcategoryIconsManager;
    engine::Ref<game::GUICategoryButton> guiCategoryButton;
    bool isClicked = false;

    void Start() override { Initialize(); }
    void Initialize();
    void PointerClickButton();
    void ResetButton();

private:
    bool _initialized = false;
};

}  // namespace game
