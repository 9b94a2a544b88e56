#include "game/interaction/GuiInventory.h"

#include "engine/core/Statics.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"

namespace game {

bool GuiInventory::canUseInventory = true;
bool GuiInventory::isInventoryOpen = false;

namespace {
engine::StaticReset g_reset([] {
    GuiInventory::canUseInventory = true;
    GuiInventory::isInventoryOpen = false;
});
}

void GuiInventory::CloseInventoryAndSetRestValues() {
    if (!canUseInventory) return;
    isInventoryOpen = false;
    PlayerMove::EnableMove();
    PlayerExactLook::canMakeOhterActions = true;
}

}  // namespace game
