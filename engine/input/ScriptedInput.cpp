/*
 * Keeps a timetable of input events and plays it back one frame per Poll. The Frame helpers break
 * gestures into events and pass them to Add, which files them in the owner's queue under a frame
 * number. Poll hands over the list of the current frame, in the order the events were added, drops
 * it and steps on. A Frame holds a plain pointer to its ScriptedInput and must not outlive it.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

using Frame = ScriptedInput::Frame;

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }
}  // namespace

// Poll doesn't go back to earlier frames, so a late event moves to the next frame to be polled.
// With the script at frame 5, a KeyPress for frame 3 puts both its down and its up in frame 5.
Frame& Frame::Add(int frame, InputEvent e) {
    if (frame < owner_->frame_) {
        Log::Warning(Str("Scripted input for frame ", frame, " arrives late, at frame ", owner_->frame_));
        frame = owner_->frame_;
    }
    owner_->queue_[frame].push_back(std::move(e));
    return *this;
}

Frame& Frame::Event(InputEvent e) { return Add(frame_, std::move(e)); }

Frame& Frame::TouchBegin(int id, Vector2 p) {
    // The id serves twice: as the finger key that later moves and the lift must repeat, and as the
    // preferred fingerId.
    return Add(frame_, InputEvent::Finger(InputEventType::TouchDown, id, p, id));
}
Frame& Frame::TouchMove(int id, Vector2 p) { return Add(frame_, InputEvent::Finger(InputEventType::TouchMove, id, p)); }
Frame& Frame::TouchEnd(int id, Vector2 p) { return Add(frame_, InputEvent::Finger(InputEventType::TouchUp, id, p)); }
Frame& Frame::TouchCancel(int id) { return Add(frame_, InputEvent::Finger(InputEventType::TouchCancel, id, Vector2())); }

Frame& Frame::MouseMove(Vector2 p) { return Add(frame_, InputEvent::Mouse(InputEventType::MouseMove, 0, p)); }
Frame& Frame::MouseDown(int button, Vector2 p) {
    return Add(frame_, InputEvent::Mouse(InputEventType::MouseDown, button, p));
}
Frame& Frame::MouseUp(int button, Vector2 p) { return Add(frame_, InputEvent::Mouse(InputEventType::MouseUp, button, p)); }
Frame& Frame::Click(Vector2 p, int button) {
    MouseMove(p);
    MouseDown(button, p);
    return Add(frame_ + 1, InputEvent::Mouse(InputEventType::MouseUp, button, p));
}
Frame& Frame::Wheel(float notches) { return Add(frame_, InputEvent::Wheel(Vector2(0, notches))); }

Frame& Frame::KeyDown(KeyCode k) { return Add(frame_, InputEvent::Key(true, k)); }
Frame& Frame::KeyUp(KeyCode k) { return Add(frame_, InputEvent::Key(false, k)); }
Frame& Frame::KeyPress(KeyCode k) {
    KeyDown(k);
    return Add(frame_ + 1, InputEvent::Key(false, k));
}
Frame& Frame::Text(std::string text) { return Add(frame_, InputEvent::Typed(std::move(text))); }

Frame& Frame::Drag(int id, Vector2 from, Vector2 to, int frames) {
    frames = std::max(frames, 1);
    TouchBegin(id, from);
    for (int k = 1; k <= frames; ++k) {
        // The cast keeps the division in floats. From x 0 to 50 in 5 steps, the moves land on 10,
        // 20, 30, 40 and 50.
        Add(frame_ + k, InputEvent::Finger(InputEventType::TouchMove, id, Lerp(from, to, static_cast<float>(k) / frames)));
    }
    return Add(frame_ + frames + 1, InputEvent::Finger(InputEventType::TouchUp, id, to));
}

Frame& Frame::MouseDrag(Vector2 from, Vector2 to, int frames, int button) {
    frames = std::max(frames, 1);
    // The pointer goes to the start before the press, so with the button up the touch emulation
    // makes no finger motion of this jump.
    MouseMove(from);
    MouseDown(button, from);
    for (int k = 1; k <= frames; ++k) {
        Add(frame_ + k, InputEvent::Mouse(InputEventType::MouseMove, 0, Lerp(from, to, static_cast<float>(k) / frames)));
    }
    return Add(frame_ + frames + 1, InputEvent::Mouse(InputEventType::MouseUp, button, to));
}

Frame& Frame::Pinch(Vector2 c, float d0, float d1, int frames) {
    frames = std::max(frames, 1);
    auto place = [&](int f, InputEventType type, float d) {
        // With the centre at x 640 and d at 200, the fingers sit at x 540 and 740.
        const Vector2 half(d * 0.5f, 0.0f);
        Add(f, InputEvent::Finger(type, 0, c - half, 0));
        Add(f, InputEvent::Finger(type, 1, c + half, 1));
    };
    place(frame_, InputEventType::TouchDown, d0);
    for (int k = 1; k <= frames; ++k) {
        place(frame_ + k, InputEventType::TouchMove, d0 + (d1 - d0) * static_cast<float>(k) / frames);
    }
    place(frame_ + frames + 1, InputEventType::TouchUp, d1);
    return *this;
}

bool ScriptedInput::finished() const { return queue_.empty() || queue_.rbegin()->first < frame_; }

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    auto it = queue_.find(frame_);
    if (it != queue_.end()) {
        out.insert(out.end(), it->second.begin(), it->second.end());
        queue_.erase(it);
    }
    // Frames without events count too, so gaps in the script pass as frames without input.
    ++frame_;
}

}  // namespace engine
