/*
 * Turns elapsed time into a whole number of 48 kHz frames and has the mixer render them into a
 * reused buffer, with an optional copy kept in captured_. Update and Pull do nothing until Open
 * has supplied a mixer, and again after Close.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/VoiceMixer.h"

namespace engine {

bool NullAudioBackend::Open(VoiceMixer& mixer) {
    mixer_ = &mixer;
    pending_ = 0.0;
    return true;
}

void NullAudioBackend::Close() { mixer_ = nullptr; }

void NullAudioBackend::Update(float unscaledDt) {
    if (!mixer_ || !followFrameTime_ || !(unscaledDt > 0.0f)) return;
    // A long hitch (a debugger stop, a slow load) must not make one giant block.
    pending_ += std::min(static_cast<double>(unscaledDt), 1.0) * VoiceMixer::kSampleRate;
    const int frames = static_cast<int>(pending_);
    // Keeps the fraction for the next update, so rounding down loses no audio over time: 480.48
    // pending frames pull 480 and carry 0.48.
    pending_ -= frames;
    Pull(frames);
}

void NullAudioBackend::Pull(int frames) {
    if (!mixer_ || frames <= 0) return;
    buffer_.resize(static_cast<size_t>(frames) * VoiceMixer::kChannels);
    mixer_->Render(buffer_.data(), frames);
    if (capture_ && captured_.size() < captureLimit_) {
        const size_t room = captureLimit_ - captured_.size();
        captured_.insert(captured_.end(), buffer_.begin(),
                         buffer_.begin() + static_cast<std::ptrdiff_t>(std::min(room, buffer_.size())));
    }
}

void NullAudioBackend::SetCapture(bool capture, int maxFrames) {
    capture_ = capture;
    // Counts floats, not frames: 48000 frames give a limit of 96000, and a negative maxFrames
    // gives 0.
    captureLimit_ = static_cast<size_t>(std::max(0, maxFrames)) * VoiceMixer::kChannels;
}

}  // namespace engine
