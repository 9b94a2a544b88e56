#pragma once
// No device: the mixer is pulled on the main thread. With `followFrameTime` (the default) each frame
// pulls as many frames as the frame lasted in real time, so clips end, loops wrap and isPlaying reads the
// same as with a sound card. Without it nothing moves until the owner calls Pull (tests that inspect
// exact samples). Capture keeps the pulled samples for tests to look at.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(bool followFrameTime = true) : followFrameTime_(followFrameTime) {}

    bool Open(VoiceMixer& mixer) override;
    void Close() override;
    bool isOpen() const override { return mixer_ != nullptr; }
    void Update(float unscaledDt) override;
    const char* name() const override { return "null"; }

    // Mixes `frames` frames now (also when not following frame time).
    void Pull(int frames);
    bool followsFrameTime() const { return followFrameTime_; }
    void SetFollowFrameTime(bool follow) { followFrameTime_ = follow; }

    // While capturing, every pulled frame is appended (interleaved stereo) up to `maxFrames`.
    void SetCapture(bool capture, int maxFrames = 48000 * 30);
    const std::vector<float>& captured() const { return captured_; }
    void ClearCapture() { captured_.clear(); }

private:
    VoiceMixer* mixer_ = nullptr;
    bool followFrameTime_;
    bool capture_ = false;
    size_t captureLimit_ = 0;
    double pending_ = 0.0;  // fractional frames carried between frames
    std::vector<float> buffer_;
    std::vector<float> captured_;
};

}  // namespace engine
