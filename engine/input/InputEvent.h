#pragma once
// A raw input event in backend-neutral form, as backends and scripts deliver them between frames.
// Positions are screen pixels with the origin at the bottom-left corner.
#include <cstdint>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseDown,   // button, position
    MouseUp,     // button, position
    MouseMove,   // position
    MouseWheel,  // delta: notches, y > 0 away from the player
    TouchDown,   // finger, position, preferredId
    TouchMove,   // finger, position
    TouchUp,     // finger, position
    TouchCancel, // finger
    Text,        // text (UTF-8)
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;  // 0 left, 1 right, 2 middle, 3.. extra
    Vector2 position;
    Vector2 delta;
    int64_t finger = 0;    // the source's own id of a finger
    int preferredId = -1;  // fingerId to give a new touch when free; -1: the lowest free one
    bool simulated = false;  // a finger made from the mouse or wheel
    std::string text;

    static InputEvent Key(bool down, KeyCode key) {
        InputEvent e;
        e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.key = key;
        return e;
    }
    static InputEvent Mouse(InputEventType type, int button, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.button = button;
        e.position = position;
        return e;
    }
    static InputEvent Wheel(Vector2 notches) {
        InputEvent e;
        e.type = InputEventType::MouseWheel;
        e.delta = notches;
        return e;
    }
    static InputEvent Finger(InputEventType type, int64_t finger, Vector2 position, int preferredId = -1) {
        InputEvent e;
        e.type = type;
        e.finger = finger;
        e.position = position;
        e.preferredId = preferredId;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = std::move(text);
        return e;
    }
};

}  // namespace engine
