#pragma once
// The row of main category icons: one is active at a time; clicking one resets all the others.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class IconUIManager;

class MainIconsManager : public engine::Component {
public:
    std::vector<engine::Ref<game::IconUIManager>> iconUiManagersArray;

    void ClickNewButton(IconUIManager* clickedButton);
    // Every main icon back to its idle look, its subcategory panel hidden.
    void ResetAll();
};

}  // namespace game
