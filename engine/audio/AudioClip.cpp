/*
 * Builds clips either from samples at hand or from a generator that runs on the clip's own thread.
 * Both factories check the format first and return null for a bad one. The state is what hands
 * samples between threads: the writer fills samples_ and then stores the state with release order,
 * and readers load it with acquire order before touching the samples. Nothing here writes samples_
 * after Loaded is stored.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Later code divides by both numbers, in FromSamples and length(), so neither may be zero.
bool ValidFormat(const std::string& name, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error(Str("Audio clip ", name, ": ", channels, " channels (only mono and stereo are supported)"));
        return false;
    }
    if (frequency < 8000 || frequency > 192000) {
        Log::Error(Str("Audio clip ", name, ": unsupported sample rate ", frequency));
        return false;
    }
    return true;
}
}  // namespace

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency)
    : name_(std::move(name)), frames_(frames), channels_(channels), frequency_(frequency) {}

// Dropping the last reference to a clip that is still loading blocks until its generator returns.
AudioClip::~AudioClip() {
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency) {
    if (!ValidFormat(name, channels, frequency)) return nullptr;
    // Integer division drops a partial frame: 7 stereo values give 3 frames, and the resize leaves
    // 6 values.
    const int frames = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    interleaved.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), frames, channels, frequency));
    clip->samples_ = std::move(interleaved);
    clip->state_.store(AudioDataLoadState::Loaded, std::memory_order_release);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int lengthSamples, int channels, int frequency,
                                                     std::function<std::vector<float>()> generator) {
    if (!ValidFormat(name, channels, frequency) || lengthSamples < 0 || !generator) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), lengthSamples, channels, frequency));
    // Must come before the thread starts, or it could overwrite the worker's result and leave
    // waiters stuck on Loading.
    clip->state_.store(AudioDataLoadState::Loading, std::memory_order_release);
    // A shared_ptr in the worker could become the last owner; the destructor would then run on the
    // worker and try to join itself.
    AudioClip* raw = clip.get();
    // The destructor joins, so the worker never outlives the clip it fills.
    clip->worker_ = std::thread([raw, gen = std::move(generator)] {
        std::vector<float> data = gen();
        const size_t expected = static_cast<size_t>(raw->frames_) * static_cast<size_t>(raw->channels_);
        AudioDataLoadState result = AudioDataLoadState::Failed;
        if (data.size() == expected) {
            raw->samples_ = std::move(data);
            result = AudioDataLoadState::Loaded;
        }
        raw->state_.store(result, std::memory_order_release);
        raw->state_.notify_all();
    });
    return clip;
}

bool AudioClip::WaitUntilReady() const {
    for (;;) {
        AudioDataLoadState s = state_.load(std::memory_order_acquire);
        if (s == AudioDataLoadState::Loaded) return true;
        if (s == AudioDataLoadState::Failed) return false;
        state_.wait(s, std::memory_order_acquire);
    }
}

bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    if (!ready() || offsetSamples < 0 || offsetSamples > frames_) return false;
    const size_t begin = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
    // With 100 stereo frames, offset 98 and room for 10 values, 200 - 196 = 4 are copied and the
    // other 6 keep their contents. An offset equal to the length copies nothing and still
    // succeeds.
    const size_t count = std::min(out.size(), samples_.size() - begin);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(begin), count, out.begin());
    return true;
}

}  // namespace engine
