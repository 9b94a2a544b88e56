/*
 * Resets the whole row before activating the clicked icon, since the reset would otherwise undo
 * the click. A null button just clears the row.
 */
#include "game/interaction/MainIconsManager.h"

#include "game/interaction/IconUIManager.h"

namespace game {

void MainIconsManager::ClickNewButton(IconUIManager* clickedButton) {
    ResetAll();
    if (clickedButton) clickedButton->PointerClickButton();
}

void MainIconsManager::ResetAll() {
    for (const auto& icon : iconUiManagersArray) {
        if (IconUIManager* i = icon.get()) i->ResetButton();
    }
}

}  // namespace game
