#pragma once
// Input from a script, for tests and tools: events queued by frame and handed out one frame per Poll.
// Frames count the backend's polls: the first Runtime::Tick after installing it is frame 0.
//
//   ScriptedInput& script = InputSystem::UseScript();
//   script.At(0).TouchBegin(0, {100, 100});
//   script.At(1).TouchMove(0, {150, 100});
//   script.At(2).TouchEnd(0, {150, 100});
//   script.At(5).KeyDown(KeyCode::Escape).At(6).KeyUp(KeyCode::Escape);
//   script.At(10).Drag(0, {0, 0}, {50, 0}, 5);      // Began at 10, Moved 11..15, Ended at 16
//   script.At(20).Pinch({640, 360}, 200, 400, 4);   // fingers 0 and 1
//
// Mouse events go through the same touch emulation as a real mouse (InputSystem), so Click makes
// finger 0 too and Wheel makes a pinch. Touch positions are screen pixels, origin bottom-left.
#include <map>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"

namespace engine {

class ScriptedInput final : public InputBackend {
public:
    class Frame {
    public:
        Frame At(int frame) const { return owner_->At(frame); }
        int index() const { return frame_; }

        Frame& TouchBegin(int id, Vector2 position);
        Frame& TouchMove(int id, Vector2 position);
        Frame& TouchEnd(int id, Vector2 position);
        Frame& TouchCancel(int id);

        Frame& MouseMove(Vector2 position);
        Frame& MouseDown(int button, Vector2 position);
        Frame& MouseUp(int button, Vector2 position);
        // Down on this frame, up on the next.
        Frame& Click(Vector2 position, int button = 0);
        Frame& Wheel(float notches);

        Frame& KeyDown(KeyCode key);
        Frame& KeyUp(KeyCode key);
        // Down on this frame, up on the next.
        Frame& KeyPress(KeyCode key);
        Frame& Text(std::string text);
        Frame& Event(InputEvent e);

        // Finger `id` down at `from` on this frame, moved in `frames` equal steps on the frames after,
        // lifted at `to` on the frame after the last step.
        Frame& Drag(int id, Vector2 from, Vector2 to, int frames);
        // The same with the mouse (button held from this frame, released after the last step).
        Frame& MouseDrag(Vector2 from, Vector2 to, int frames, int button = 0);
        // Fingers 0 and 1 side by side on a horizontal line through `centre`, d0 px apart on this
        // frame, spreading (or closing) to d1 over `frames` frames, lifted on the frame after.
        Frame& Pinch(Vector2 centre, float d0, float d1, int frames);

    private:
        friend class ScriptedInput;
        Frame(ScriptedInput* owner, int frame) : owner_(owner), frame_(frame) {}
        Frame& Add(int frame, InputEvent e);
        ScriptedInput* owner_;
        int frame_;
    };

    Frame At(int frame) { return Frame(this, frame); }
    // The frame the next Poll delivers.
    Frame Next() { return Frame(this, frame_); }
    int frame() const { return frame_; }
    // Nothing queued for this frame or later.
    bool finished() const;

    void Poll(std::vector<InputEvent>& out) override;
    const char* name() const override { return "scripted"; }

private:
    std::map<int, std::vector<InputEvent>> queue_;
    int frame_ = 0;
};

}  // namespace engine
