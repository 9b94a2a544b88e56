#pragma once
// The input of the current frame, built from the frame's raw events (InputSystem does it once a frame,
// before anything else runs). The Input facade reads the process-wide instance.
//
// Rules:
//  - A key or button reads "down" and "up" only in the frame its event arrived; both in one frame
//    when it was pressed and released between two frames.
//  - Touches keep their fingerId while down; ids are the preferred one when free, else the lowest free.
//  - Every touch is seen as Began for one frame and as Ended (or Canceled) for one frame: an event
//    that would skip a phase (a finger lifted in the frame it came down, or coming down again in the
//    frame it lifted) waits for the next frame, together with that finger's later events.
//  - Touches are listed in the order they began.
#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputState {
public:
    // The process instance the Input facade reads (reset between tests).
    static InputState& Current();

    // Starts a new frame and applies the events of that frame (plus any carried over); `dt` is the real
    // frame time, used by the smoothed axes.
    void Update(const std::vector<InputEvent>& events, float dt);
    // Every key, button and axis back to rest (touches stay).
    void ResetAxes();
    void Clear();

    bool GetKey(KeyCode k) const { return Test(held_, k); }
    bool GetKeyDown(KeyCode k) const { return Test(down_, k); }
    bool GetKeyUp(KeyCode k) const { return Test(up_, k); }
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return down_.any(); }

    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 mouseScrollDelta() const { return scroll_; }
    const std::string& inputString() const { return text_; }

    // Named axes: "Horizontal", "Vertical" (arrows and WASD, smoothed), "Mouse X", "Mouse Y" (mouse
    // movement × 0.1 per pixel), "Mouse ScrollWheel" (wheel × 0.1). False for other names.
    bool Axis(std::string_view name, bool raw, float& value) const;

    // Events of fingers waiting for the next frame (tests and diagnostics).
    size_t carriedOver() const { return carried_.size(); }

private:
    struct Slot {
        Touch touch;
        int64_t finger;
        bool changedPhase;  // began or ended this frame
    };
    static bool Test(const std::bitset<kKeyCodeCount>& b, KeyCode k) {
        const int i = static_cast<int>(k);
        return i > 0 && i < kKeyCodeCount && b.test(static_cast<size_t>(i));
    }
    void BeginFrame();
    // False: the event has to wait for the next frame.
    bool Apply(const InputEvent& e);
    void Press(KeyCode k, bool down);
    Slot* FindSlot(int64_t finger);
    int AllocateId(int preferred) const;
    void UpdateAxes(float dt);

    std::bitset<kKeyCodeCount> held_, down_, up_;
    std::vector<Slot> slots_;
    std::vector<Touch> touches_;
    std::vector<InputEvent> carried_;
    Vector2 mouse_, mouseDelta_, scroll_;
    std::string text_;
    float horizontal_ = 0, vertical_ = 0;
};

}  // namespace engine
