/*
 * Keeps the screen's size and dpi in one shared state that the backend writes and other code
 * reads. SetSize raises zero or negative sides to 1, so 0x720 becomes 1x720 and dividing by a side
 * stays defined.
 */
#include "engine/render/Screen.h"

#include "engine/core/Statics.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
};
ScreenState& State() {
    static ScreenState s;
    static StaticReset reset([] { s = ScreenState{}; });
    return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
void Screen::SetSize(int width, int height) {
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : 96.0f; }

}  // namespace engine
