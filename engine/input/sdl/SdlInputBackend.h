#pragma once
// Desktop input from the SDL event queue (the window does not poll: this backend does, once a frame).
//
// Translation:
//  - keys by symbol (layout-aware) to KeyCode, key repeats dropped; text input as Text events;
//  - mouse buttons (left 0, right 1, middle 2, extra 3 and 4), motion and wheel; the InputSystem's
//    TouchEmulation then makes the left button finger 0 and the wheel a pinch;
//  - touch-screen fingers (SDL_FINGER*) as touches with their own ids, kept in our own table (SDL's
//    own finger state does not follow pushed events);
//  - no double counting: SDL's mouse-to-touch and touch-to-mouse synthesis is switched off through
//    SDL_HINT_MOUSE_TOUCH_EVENTS=0 and SDL_HINT_TOUCH_MOUSE_EVENTS=0, and any synthesised event that
//    still arrives (mouse events from SDL_TOUCH_MOUSEID, fingers from SDL_MOUSE_TOUCHID) is dropped;
//  - quitting (window closed) calls Application::Quit(); focus changes go to Application::SetFocused
//    and the components' OnApplicationFocus; window resizes update the size below.
//
// Positions are turned into screen pixels with the origin at the bottom-left, which needs the window
// size: the window code calls SetWindowSize after creating the window (resizes are then followed from
// the events). Before that the size is read from the window of the first event.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/input/InputBackend.h"

union SDL_Event;

namespace engine {

class SdlInputBackend final : public InputBackend {
public:
    SdlInputBackend();

    // Window size in screen coordinates and in pixels (they differ on high-density displays).
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void SetWindowSize(int width, int height) { SetWindowSize(width, height, width, height); }
    int pixelHeight() const { return pixelH_; }

    // Sees every SDL event before it is translated (for the program's own needs).
    void SetEventHook(std::function<void(const SDL_Event&)> hook) { hook_ = std::move(hook); }

    void Poll(std::vector<InputEvent>& out) override;
    const char* name() const override { return "sdl"; }
    void SetCursorVisible(bool visible) override;

    // Translates one event (Poll does this for each queued event; public for tests).
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

private:
    void EnsureSize(uint32_t windowId);
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalised(float x, float y) const;

    int windowW_ = 0, windowH_ = 0, pixelW_ = 0, pixelH_ = 0;
    bool sizeKnown_ = false;
    std::function<void(const SDL_Event&)> hook_;
};

}  // namespace engine
