#pragma once
// A piece of sound: 32-bit float PCM, mono or stereo (interleaved), usually at 48 kHz.
// Clips are immutable once their samples exist, so the audio thread can read them without locks.
// A deferred clip knows its length at once and computes its samples on a worker thread (long music
// is made that way so start-up stays quick); until then it reads as silence and voices on it wait.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip {
public:
    static constexpr int kDefaultFrequency = 48000;

    // Takes interleaved samples; `channels` is 1 or 2. A sample count that is not a whole number of
    // frames is cut to whole frames. Returns nullptr (and logs) for bad channel counts or rates.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency = kDefaultFrequency);
    // `lengthSamples` frames whose data `generator` produces on a worker thread. The generator must
    // return exactly lengthSamples × channels values (anything else fails the clip: it stays silent).
    static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int lengthSamples, int channels,
                                                     int frequency, std::function<std::vector<float>()> generator);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Frames (one sample per channel each).
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }

    AudioDataLoadState loadState() const { return state_.load(std::memory_order_acquire); }
    bool ready() const { return loadState() == AudioDataLoadState::Loaded; }
    // Blocks until a deferred clip has its samples (or failed); returns ready().
    bool WaitUntilReady() const;
    // Interleaved samples, or nullptr until ready.
    const float* data() const { return ready() ? samples_.data() : nullptr; }
    // Copies frames starting at `offsetSamples` (frames) into out; false when not ready or out of range.
    bool GetData(std::vector<float>& out, int offsetSamples = 0) const;

private:
    AudioClip(std::string name, int frames, int channels, int frequency);

    std::string name_;
    int frames_;
    int channels_;
    int frequency_;
    std::vector<float> samples_;
    std::atomic<AudioDataLoadState> state_{AudioDataLoadState::Unloaded};
    std::thread worker_;
};

}  // namespace engine
