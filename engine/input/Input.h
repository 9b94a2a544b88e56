#pragma once
// The game's view of input for the current frame (read anywhere on the main thread). The state is
// built once a frame by InputSystem before any component runs; without an InputSystem it reads as
// "nothing pressed, no fingers".
//
// On desktop the left mouse button also appears as one finger (fingerId 0) and the wheel as a
// two-finger pinch (see TouchEmulation.h), so touch-driven code works with a mouse.
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static int touchCount();
    // The i-th touch in the order the fingers came down; a default Touch (and an error line) outside
    // [0, touchCount()).
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }
    static bool mousePresent() { return true; }

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom-left, z = 0.
    static Vector3 mousePosition();
    // Wheel notches this frame (y > 0: scrolled away from the player).
    static Vector2 mouseScrollDelta();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key or mouse button is held / went down this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8); Backspace adds '\b', Return '\n'.
    static const std::string& inputString();

    // "Horizontal" and "Vertical" (arrows or WASD; glide to ±1 and back at 3 units a second),
    // "Mouse X" and "Mouse Y" (mouse movement this frame × 0.1 per pixel), "Mouse ScrollWheel" (× 0.1).
    // Unknown names give 0 and log one error per name.
    static float GetAxis(std::string_view axisName);
    // The same without smoothing: -1, 0 or 1 for the keyboard axes.
    static float GetAxisRaw(std::string_view axisName);
    // All keys, buttons and axes back to rest until pressed again.
    static void ResetInputAxes();

    // The system pointer over the window: hidden while the game draws its own (a sponge on the
    // glass). Visible at start; the input backend shows or hides the real one.
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);
};

}  // namespace engine
