#pragma once
// Makes a mouse look like a touch screen, so the game's finger code works on desktop. It adds
// synthetic touch events to the raw events of each frame; the mouse events themselves stay, so
// GetMouseButton* and mouseScrollDelta still read the mouse.
//
// Left button → one finger: press = finger down (fingerId 0 when free), motion while held = finger
// moves, release = finger up.
//
// Wheel → two-finger pinch, fingers 0 and 1 (when free) side by side on a horizontal line centred on
// the mouse position:
//   - the first wheel frame puts both fingers down kPinchStartDistance px apart (phase Began, so a
//     pinch handler takes its reference distance from it);
//   - each later frame with wheel movement moves them apart by kPinchPixelsPerNotch px per notch
//     (wheel away from the player = fingers spreading = zoom in; towards = closer together);
//     the notches of the first frame are applied on the frame after it, the first one a handler
//     can measure a change in;
//   - frames without wheel movement leave them Stationary, and after kPinchIdleFrames such frames
//     both lift (Ended);
//   - when closing would bring them nearer than kPinchMinDistance (or spread them beyond
//     kPinchMaxDistance) they move to that bound, lift on the next frame, and the remaining notches
//     start a fresh pinch on the frame after (Began, then the moves), so a long scroll keeps zooming.
// At 60 frames a second one notch is 60 px of spread, which the camera turns into a 0.1 unit dolly.
// While the left button is held the wheel makes no pinch (three fingers would be neither an orbit
// nor a pinch), and pressing the button ends a pinch in progress.
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

class TouchEmulation {
public:
    static constexpr float kPinchStartDistance = 300.0f;
    static constexpr float kPinchPixelsPerNotch = 60.0f;
    static constexpr float kPinchMinDistance = 60.0f;
    static constexpr float kPinchMaxDistance = 3000.0f;
    static constexpr int kPinchIdleFrames = 4;
    // The finger keys of the synthetic touches (never used by real devices).
    static constexpr int64_t kMouseFinger = -1000;
    static constexpr int64_t kPinchFingerA = -1001;
    static constexpr int64_t kPinchFingerB = -1002;

    bool mouseAsTouch = true;
    bool wheelAsPinch = true;

    // Appends `in` to `out` with the synthetic touch events woven in at the right places.
    void Translate(const std::vector<InputEvent>& in, std::vector<InputEvent>& out);
    bool pinchActive() const { return pinch_ != PinchState::Idle; }
    float pinchDistance() const { return distance_; }
    void Reset() { *this = TouchEmulation(); }

private:
    enum class PinchState { Idle, Active };
    void BeginPinch(std::vector<InputEvent>& out);
    void MovePinch(std::vector<InputEvent>& out);
    void EndPinch(std::vector<InputEvent>& out);

    bool leftHeld_ = false;
    Vector2 mouse_;
    PinchState pinch_ = PinchState::Idle;
    Vector2 centre_;
    float distance_ = 0;
    float pending_ = 0;  // notches waiting to be applied
    int idleFrames_ = 0;
    bool liftNext_ = false;
};

}  // namespace engine
