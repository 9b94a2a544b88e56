#pragma once
// The tabs of one main category: one is active at a time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SubcategoryIcon;

class SubcategoryIconsManager : public engine::Component {
public:
    std::vector<engine::Ref<game::SubcategoryIcon>> subcategoryIconArray;

    // Ignored when the icon's button is not interactable; otherwise resets all and activates it.
    void ClickNewButton(SubcategoryIcon* clickedButton);
    void ResetAll();
};

}  // namespace game
