#pragma once
// Where raw input comes from: the SDL event queue on desktop, a script in tests.
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends every event that arrived since the previous call, in order. Called once a frame.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    virtual const char* name() const = 0;
    // Shows or hides the system pointer over the window (nothing to do without one).
    virtual void SetCursorVisible(bool /*visible*/) {}
};

}  // namespace engine
