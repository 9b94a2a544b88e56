#pragma once
// The player's keys: the four camera move keys (engine::KeyCode values, 0 until a camera or a saved
// binding sets them) and the shop key (None until the inventory or a saved binding sets it). The
// saved bindings are applied to them when the session values load, before any camera or inventory
// exists; those read them as PlayerMove::forwardMovmentCode and its siblings and
// GuiInventory::useInventoryKeyCode.
#include "engine/core/Statics.h"
#include "engine/input/KeyCode.h"

namespace game {

struct KeyBindings {
    inline static int forward = 0;
    inline static int backward = 0;
    inline static int left = 0;
    inline static int right = 0;
    inline static engine::KeyCode openShop = engine::KeyCode::None;
};

inline engine::StaticReset g_keyBindingsReset([] {
    KeyBindings::forward = 0;
    KeyBindings::backward = 0;
    KeyBindings::left = 0;
    KeyBindings::right = 0;
    KeyBindings::openShop = engine::KeyCode::None;
});

}  // namespace game
