#pragma once
// SDL key symbols (layout-aware, so "W" is the key that types w) to our key codes.
#include <cstdint>

#include "engine/input/KeyCode.h"

namespace engine {

// `sym` is an SDL_Keycode, `scancode` its SDL_Scancode (used for keys whose symbol has no entry).
KeyCode KeyCodeFromSdl(int32_t sym, int32_t scancode);

}  // namespace engine
