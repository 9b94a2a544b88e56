/*
 * Resets every listed tab before activating the clicked one; in the opposite order the reset would
 * also clear the tab just chosen. A refused click leaves the present tab active.
 */
#include "game/interaction/SubcategoryIconsManager.h"

#include "engine/ui/Button.h"
#include "game/interaction/SubcategoryIcon.h"

namespace game {

void SubcategoryIconsManager::ClickNewButton(SubcategoryIcon* clickedButton) {
    if (!clickedButton) return;
    if (engine::Button* b = clickedButton->subcategoryButton.get(); b && !b->IsInteractable()) return;
    ResetAll();
    clickedButton->Activate();
}

void SubcategoryIconsManager::ResetAll() {
    for (const auto& icon : subcategoryIconArray) {
        if (SubcategoryIcon* i = icon.get()) i->ResetIcon();
    }
}

}  // namespace game
