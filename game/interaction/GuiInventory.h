#pragma once
// The shop window. For now only the process-wide switches other screens consult, and the closing
// step the back key uses; the shop itself (tiles, item panel, buying) comes with the shop work.
#include "engine/core/Component.h"

namespace game {

class GuiInventory : public engine::Component {
public:
    // True at program start; cleared while the shop must not open (pause, glass cleaning).
    static bool canUseInventory;
    // True while the window is open; other screens suppress their own input meanwhile.
    static bool isInventoryOpen;

    // Closes the shop and gives the fingers back to the camera and the world taps. Does nothing
    // while canUseInventory is false.
    virtual void CloseInventoryAndSetRestValues();
};

}  // namespace game
