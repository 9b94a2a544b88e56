/*
 * Turns the raw events of a frame into the state that queries read until the next one: keys, mouse
 * movement, typed text, touches and gliding axes. Update clears the one-frame values, applies the
 * events held back earlier and then the new ones, and last rebuilds the touch list and steps the
 * axes. Apply returns false for a finger event that would hide a phase the game has not seen yet;
 * such events wait in carried_ for the next Update.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Statics.h"

namespace engine {

namespace {
// Keyboard axes glide like a thumb stick: 3 units a second towards the keys, 3 back to rest,
// and straight through zero when the direction flips.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
constexpr float kMouseAxisScale = 0.1f;

// Moves value towards target by at most 3 * dt and lands on it exactly, without overshoot. With dt
// 0.1 a held key takes the axis from 0 to 0.3, 0.6, 0.9 and then 1. At 0.8 with target -1 it first
// snaps to 0 and ends the step at -0.3.
float StepAxis(float value, float target, float dt) {
    if (target != 0.0f && value != 0.0f && (target > 0) != (value > 0)) value = 0.0f;  // snap
    const float rate = target != 0.0f ? kAxisSensitivity : kAxisGravity;
    const float step = rate * dt;
    if (std::fabs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}
}  // namespace

InputState& InputState::Current() {
    static InputState state;
    static StaticReset reset([] { state.Clear(); });
    return state;
}

void InputState::Clear() { *this = InputState(); }

// A key still physically down reads as up until another KeyDown arrives, and its later KeyUp does
// nothing because Press no longer finds it held. Touches and typed text are left as they are.
void InputState::ResetAxes() {
    held_.reset();
    down_.reset();
    up_.reset();
    horizontal_ = vertical_ = 0;
    mouseDelta_ = scroll_ = Vector2();
}

void InputState::BeginFrame() {
    // A finished touch stays readable for the frame in which it ended and goes away here, which
    // also frees its fingerId.
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                [](const Slot& s) {
                                    return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
                                }),
                 slots_.end());
    for (auto& s : slots_) {
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = Vector2();
        s.changedPhase = false;
    }
    down_.reset();
    up_.reset();
    mouseDelta_ = scroll_ = Vector2();
    text_.clear();
}

void InputState::Update(const std::vector<InputEvent>& events, float dt) {
    BeginFrame();
    std::vector<InputEvent> pending;
    // The swap empties carried_, so the loop below can hold events back again while it walks the
    // older ones.
    pending.swap(carried_);
    pending.insert(pending.end(), events.begin(), events.end());
    std::set<int64_t> waiting;  // fingers with an event already held back: keep their order
    for (const InputEvent& e : pending) {
        const bool fingerEvent = e.type == InputEventType::TouchDown || e.type == InputEventType::TouchMove ||
                                 e.type == InputEventType::TouchUp || e.type == InputEventType::TouchCancel;
        // Down, up and down of one finger in a single batch spread over three updates. The first
        // shows Began and holds back the up, and with it the second down. The next shows Ended and
        // holds the down back again, as the old slot is still there. The third has dropped that
        // slot and shows a new Began.
        if (fingerEvent && waiting.count(e.finger)) {
            carried_.push_back(e);
            continue;
        }
        if (!Apply(e)) {
            carried_.push_back(e);
            waiting.insert(e.finger);
        }
    }
    touches_.clear();
    for (const auto& s : slots_) touches_.push_back(s.touch);
    UpdateAxes(dt);
}

// A press and release within one frame sets both down_ and up_ while held_ ends clear, so a quick
// tap is still seen. None and codes beyond the bitset are ignored.
void InputState::Press(KeyCode k, bool down) {
    const size_t i = static_cast<size_t>(k);
    if (k == KeyCode::None || i >= held_.size()) return;
    if (down) {
        if (held_.test(i)) return;  // key repeat
        held_.set(i);
        down_.set(i);
    } else {
        if (!held_.test(i)) return;
        held_.reset(i);
        up_.set(i);
    }
}

InputState::Slot* InputState::FindSlot(int64_t finger) {
    for (auto& s : slots_) {
        if (s.finger == finger) return &s;
    }
    return nullptr;
}

// Ids of touches that ended this frame still count as used. With 0 and 2 taken, a preferred 2 is
// refused and the result is 1.
int InputState::AllocateId(int preferred) const {
    auto used = [this](int id) {
        return std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.touch.fingerId == id; });
    };
    if (preferred >= 0 && !used(preferred)) return preferred;
    int id = 0;
    while (used(id)) ++id;
    return id;
}

bool InputState::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            Press(e.key, e.type == InputEventType::KeyDown);
            if (e.type == InputEventType::KeyDown) {
                // Stands outside the repeat check in Press, so repeated KeyDown events of a held
                // Backspace each add a character.
                if (e.key == KeyCode::Backspace) text_ += '\b';
                if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter) text_ += '\n';
            }
            return true;
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
        case InputEventType::MouseMove:
            // Button events carry a position too, so movement is summed over them as well; the
            // difference must be taken before mouse_ is overwritten.
            mouseDelta_ += e.position - mouse_;
            mouse_ = e.position;
            if (e.type != InputEventType::MouseMove) Press(MouseButtonKey(e.button), e.type == InputEventType::MouseDown);
            return true;
        case InputEventType::MouseWheel:
            scroll_ += e.delta;
            return true;
        case InputEventType::Text:
            text_ += e.text;
            return true;
        case InputEventType::TouchDown: {
            if (Slot* s = FindSlot(e.finger)) {
                if (s->changedPhase && s->touch.phase != TouchPhase::Began) return false;  // lifted this frame
                // A second "down" for a finger that is down is only a move.
                InputEvent move = e;
                move.type = InputEventType::TouchMove;
                return Apply(move);
            }
            Slot s{};
            s.finger = e.finger;
            s.touch.fingerId = AllocateId(e.preferredId);
            s.touch.phase = TouchPhase::Began;
            s.touch.position = e.position;
            s.touch.simulated = e.simulated;
            s.changedPhase = true;
            slots_.push_back(s);
            return true;
        }
        case InputEventType::TouchMove: {
            Slot* s = FindSlot(e.finger);
            if (!s) return true;  // a finger we never saw come down
            if (s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled) return true;
            s->touch.deltaPosition += e.position - s->touch.position;
            s->touch.position = e.position;
            // A touch that came down this frame stays Began even if it moves, though its position
            // and delta already follow.
            if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
            return true;
        }
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel: {
            Slot* s = FindSlot(e.finger);
            if (!s) return true;
            if (s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled) return true;
            if (s->touch.phase == TouchPhase::Began) return false;  // let Began be seen first
            if (e.type == InputEventType::TouchUp) {
                s->touch.deltaPosition += e.position - s->touch.position;
                s->touch.position = e.position;
                s->touch.phase = TouchPhase::Ended;
            } else {
                s->touch.phase = TouchPhase::Canceled;
            }
            s->changedPhase = true;
            return true;
        }
    }
    return true;
}

void InputState::UpdateAxes(float dt) {
    auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    const float h = (held(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) - (held(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
    const float v = (held(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) - (held(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
    // A negative, infinite or NaN dt counts as 0, so it cannot spoil the stored axis values.
    const float step = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
    horizontal_ = StepAxis(horizontal_, h, step);
    vertical_ = StepAxis(vertical_, v, step);
}

// Opposite keys held together cancel to 0. The mouse axes ignore raw: 12 pixels to the right give
// 1.2 either way. An unknown name returns false and leaves value untouched.
bool InputState::Axis(std::string_view name, bool raw, float& value) const {
    auto rawKeys = [this](KeyCode pa, KeyCode pb, KeyCode na, KeyCode nb) {
        return (GetKey(pa) || GetKey(pb) ? 1.0f : 0.0f) - (GetKey(na) || GetKey(nb) ? 1.0f : 0.0f);
    };
    if (name == "Horizontal") {
        value = raw ? rawKeys(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A) : horizontal_;
    } else if (name == "Vertical") {
        value = raw ? rawKeys(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S) : vertical_;
    } else if (name == "Mouse X") {
        value = mouseDelta_.x * kMouseAxisScale;
    } else if (name == "Mouse Y") {
        value = mouseDelta_.y * kMouseAxisScale;
    } else if (name == "Mouse ScrollWheel") {
        value = scroll_.y * kMouseAxisScale;
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
