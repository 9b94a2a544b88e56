/*
 * Drains SDL's event queue on each Poll and turns the events the engine uses into InputEvents, in
 * arrival order. Quit, resize and focus changes add no InputEvent; they act on Application,
 * Runtime or the stored window size instead. Pointer positions become drawable pixels with the
 * origin at the bottom left, which needs that size: it comes from SetWindowSize, called directly
 * or on a resize, or else is looked up when a pointer event arrives.
 */
#include "engine/input/sdl/SdlInputBackend.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/sdl/SdlKeyMap.h"

namespace engine {

SdlInputBackend::SdlInputBackend() {
    // We make finger 0 from the mouse ourselves, and read real fingers as fingers: SDL's own
    // conversions either way would count one press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

// A window size that isn't positive is ignored, so the last good one stays and FromWindow can
// divide by it. A missing pixel size falls back to the window size, a scale of 1.
void SdlInputBackend::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return;
    windowW_ = windowWidth;
    windowH_ = windowHeight;
    pixelW_ = pixelWidth > 0 ? pixelWidth : windowWidth;
    pixelH_ = pixelHeight > 0 ? pixelHeight : windowHeight;
    sizeKnown_ = true;
}

void SdlInputBackend::EnsureSize(uint32_t windowId) {
    if (sizeKnown_) return;
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &pw, &ph);
    SetWindowSize(ww, wh, pw, ph);
}

// Scales window units to drawable pixels, then flips y. In a 1280x720 window with 2560x1440
// pixels, (100, 50) becomes (200, 1340).
Vector2 SdlInputBackend::FromWindow(float x, float y) const {
    if (!sizeKnown_) return Vector2(x, -y);  // no window known: at least keep "up" up
    const float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
    const float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
    return Vector2(x * sx, static_cast<float>(pixelH_) - y * sy);
}

// SDL gives finger positions as fractions of the window from the top left. At 2560x1440 pixels,
// (0.25, 0.25) becomes (640, 1080).
Vector2 SdlInputBackend::FromNormalised(float x, float y) const {
    return Vector2(x * static_cast<float>(pixelW_), (1.0f - y) * static_cast<float>(pixelH_));
}

namespace {
// SDL numbers the middle button before the right one and the engine does the reverse, so the
// indices are mapped one by one. Other buttons give -1, which Translate drops.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// One key for a finger across touch devices.
int64_t FingerKey(SDL_TouchID touch, SDL_FingerID finger) {
    // Finger ids can repeat on different devices, so the device id is mixed in. The product is
    // unsigned, where overflow simply wraps, and the same finger gets the same key from down to
    // lift.
    return static_cast<int64_t>(static_cast<uint64_t>(touch) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(finger));
}
}  // namespace

void SdlInputBackend::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int pw = e.window.data1, ph = e.window.data2;
                // The event carries the window size; it stands in for the pixel size only when the
                // window can't be found.
                if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) SDL_GL_GetDrawableSize(w, &pw, &ph);
                SetWindowSize(e.window.data1, e.window.data2, pw, ph);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // Passes on real changes only, so a repeated focus event notifies nobody twice.
                if (Application::isFocused() != focused) {
                    Application::SetFocused(focused);
                    Runtime::Get().NotifyFocus(focused);
                }
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would otherwise add more presses for a key that is still held.
            if (e.key.repeat) break;
            const KeyCode k = KeyCodeFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
            if (k != KeyCode::None) out.push_back(InputEvent::Key(e.type == SDL_KEYDOWN, k));
            break;
        }
        case SDL_TEXTINPUT:
            out.push_back(InputEvent::Typed(e.text.text));
            break;
        case SDL_MOUSEMOTION:
            // Backs up the hints: a mouse event that SDL made from a touch is dropped, since the
            // finger itself is reported too.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            EnsureSize(e.motion.windowID);
            out.push_back(InputEvent::Mouse(InputEventType::MouseMove, 0,
                                            FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = ButtonIndex(e.button.button);
            if (b < 0) break;
            EnsureSize(e.button.windowID);
            out.push_back(InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp,
                                            b, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float x = e.wheel.preciseX, y = e.wheel.preciseY;
            // When both precise values are zero, the whole notches are used instead.
            if (x == 0.0f && y == 0.0f) {
                x = static_cast<float>(e.wheel.x);
                y = static_cast<float>(e.wheel.y);
            }
            // Flipped scrolling reports opposite signs. Turning them back keeps "away from the
            // player" positive, which the touch emulation reads as spreading fingers.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            out.push_back(InputEvent::Wheel(Vector2(x, y)));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            EnsureSize(e.tfinger.windowID);
            const InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                                        : e.type == SDL_FINGERUP   ? InputEventType::TouchUp
                                                                   : InputEventType::TouchMove;
            out.push_back(InputEvent::Finger(type, FingerKey(e.tfinger.touchId, e.tfinger.fingerId),
                                             FromNormalised(e.tfinger.x, e.tfinger.y)));
            break;
        }
        default:
            break;
    }
}

void SdlInputBackend::Poll(std::vector<InputEvent>& out) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The hook sees each event before Translate does, including those Translate ignores.
        if (hook_) hook_(e);
        Translate(e, out);
    }
}

void SdlInputBackend::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace engine
