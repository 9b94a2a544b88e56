#pragma once
// One finger on the screen as the game reads it for a frame.
#include "engine/math/Vector2.h"

namespace engine {

// Began: the frame the finger came down. Moved / Stationary: later frames, with or without motion.
// Ended / Canceled: the frame it lifted (or the system took it away); the touch is gone the frame after.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;  // small, stable while the finger is down, reused afterwards
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // movement since the previous frame
    // True for the fingers the mouse and the wheel stand in for (TouchEmulation), so code that reads
    // the mouse as well (the UI) can skip them.
    bool simulated = false;
};

}  // namespace engine
