#pragma once
// Runs the frame loop with a fixed frame time and no window (tests, --headless, the simulator).
#include <functional>

#include "engine/core/Runtime.h"

namespace engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(float frameSeconds = 1.f / 60.f) : dt_(frameSeconds) {}
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Runtime::Get().Tick(dt_);
    }
    // Runs until `done` is true or `maxFrames` ran; returns the frames run, or -1 on timeout.
    int RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            Runtime::Get().Tick(dt_);
        }
        return done() ? maxFrames : -1;
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / dt_ + 0.5f)); }
    float frameSeconds() const { return dt_; }

private:
    float dt_;
};

}  // namespace engine
