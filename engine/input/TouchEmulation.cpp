/*
 * Copies each frame's raw events and weaves in synthetic fingers for the left button and the
 * wheel. Button and motion events are answered at once, right behind the event that caused them;
 * wheel movement is summed over the frame and handled once after the loop, where a pinch begins,
 * moves, idles or lifts. The state lasts between calls, so Translate has to run once a frame, even
 * without events, for an idle pinch to end.
 */
#include "engine/input/TouchEmulation.h"

namespace engine {

namespace {
InputEvent Simulated(InputEventType type, int64_t finger, Vector2 position, int preferredId = -1) {
    InputEvent e = InputEvent::Finger(type, finger, position, preferredId);
    e.simulated = true;
    return e;
}
}  // namespace

void TouchEmulation::BeginPinch(std::vector<InputEvent>& out) {
    // The centre is fixed for the whole pinch; later mouse motion doesn't shift the two fingers.
    centre_ = mouse_;
    distance_ = kPinchStartDistance;
    const Vector2 half(distance_ * 0.5f, 0.0f);
    out.push_back(Simulated(InputEventType::TouchDown, kPinchFingerA, centre_ - half, 0));
    out.push_back(Simulated(InputEventType::TouchDown, kPinchFingerB, centre_ + half, 1));
    pinch_ = PinchState::Active;
    idleFrames_ = 0;
}

void TouchEmulation::MovePinch(std::vector<InputEvent>& out) {
    const Vector2 half(distance_ * 0.5f, 0.0f);
    out.push_back(Simulated(InputEventType::TouchMove, kPinchFingerA, centre_ - half));
    out.push_back(Simulated(InputEventType::TouchMove, kPinchFingerB, centre_ + half));
}

void TouchEmulation::EndPinch(std::vector<InputEvent>& out) {
    const Vector2 half(distance_ * 0.5f, 0.0f);
    out.push_back(Simulated(InputEventType::TouchUp, kPinchFingerA, centre_ - half));
    out.push_back(Simulated(InputEventType::TouchUp, kPinchFingerB, centre_ + half));
    pinch_ = PinchState::Idle;
    idleFrames_ = 0;
    liftNext_ = false;
}

void TouchEmulation::Translate(const std::vector<InputEvent>& in, std::vector<InputEvent>& out) {
    float wheel = 0;
    for (const InputEvent& e : in) {
        out.push_back(e);
        switch (e.type) {
            case InputEventType::MouseMove:
                mouse_ = e.position;
                if (mouseAsTouch && leftHeld_) {
                    out.push_back(Simulated(InputEventType::TouchMove, kMouseFinger, e.position));
                }
                break;
            case InputEventType::MouseDown:
                mouse_ = e.position;
                if (mouseAsTouch && e.button == 0 && !leftHeld_) {
                    leftHeld_ = true;
                    // The pinch fingers lift before the mouse finger comes down, and notches not
                    // yet applied are dropped.
                    if (pinch_ != PinchState::Idle) EndPinch(out);
                    pending_ = 0;
                    out.push_back(Simulated(InputEventType::TouchDown, kMouseFinger, e.position, 0));
                }
                break;
            case InputEventType::MouseUp:
                mouse_ = e.position;
                // This doesn't ask for mouseAsTouch, so a finger already down still lifts when the
                // option was switched off during the press.
                if (e.button == 0 && leftHeld_) {
                    leftHeld_ = false;
                    out.push_back(Simulated(InputEventType::TouchUp, kMouseFinger, e.position));
                }
                break;
            case InputEventType::MouseWheel:
                if (wheelAsPinch && !leftHeld_) wheel += e.delta.y;
                break;
            default:
                break;
        }
    }
    if (!wheelAsPinch) {
        if (pinch_ != PinchState::Idle) EndPinch(out);
        pending_ = 0;
        return;
    }

    if (pinch_ == PinchState::Idle) {
        if (wheel != 0.0f || pending_ != 0.0f) {
            // The notches are only stored here. A single notch gives 300 px in this frame and 360
            // px in the next.
            pending_ += wheel;
            BeginPinch(out);
        }
        return;
    }
    if (liftNext_) {
        // Out of room last frame: lift now; what is left of the scroll starts a new pinch next frame.
        liftNext_ = false;
        // Wheel movement that arrives in the lift frame joins the rest, so it isn't lost.
        pending_ += wheel;
        EndPinch(out);
        return;
    }
    const float notches = pending_ + wheel;
    pending_ = 0;
    if (notches == 0.0f) {
        if (++idleFrames_ >= kPinchIdleFrames) EndPinch(out);
        return;
    }
    idleFrames_ = 0;
    const float target = distance_ + kPinchPixelsPerNotch * notches;
    // Example: at 300 px, -5 notches give a target of 0, below the bound of 60. The room is -240
    // px, which uses -4 notches, and -1 stays pending. After the lift, a fresh pinch starts at 300
    // and closes to 240.
    if (target < kPinchMinDistance || target > kPinchMaxDistance) {
        // Out of room: go as far as the bound now (a handler reads moves, not the lift), lift on the
        // next frame and carry the rest.
        const float room = (target < kPinchMinDistance ? kPinchMinDistance : kPinchMaxDistance) - distance_;
        const float usable = room / kPinchPixelsPerNotch;
        distance_ += room;
        MovePinch(out);
        pending_ = notches - usable;
        liftNext_ = true;
        return;
    }
    distance_ = target;
    MovePinch(out);
}

}  // namespace engine
