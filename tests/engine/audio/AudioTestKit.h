#pragma once
// Helpers for the audio tests: constant clips, a source on its own object, and a manually pulled mix.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace audio_test {

using namespace engine;

// A mono clip holding `value` in every sample (easy to read back after gains).
inline std::shared_ptr<AudioClip> Constant(float value, float seconds, std::string name = "dc") {
    const int frames = static_cast<int>(seconds * 48000.0f + 0.5f);
    return AudioClip::FromSamples(std::move(name), std::vector<float>(static_cast<size_t>(frames), value), 1);
}

inline AudioSource* Source(const std::shared_ptr<AudioClip>& clip = nullptr, const std::string& name = "Speaker") {
    GameObject* go = GameObject::Create(name);
    auto* s = go->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(clip);
    return s;
}

// The audio system with a null device that only moves when the test pulls it.
inline NullAudioBackend& ManualDevice() {
    auto* sys = Runtime::Get().AddSystem<AudioSystem>(std::make_unique<NullAudioBackend>(false));
    auto* dev = sys->backendAs<NullAudioBackend>();
    dev->SetCapture(true);
    return *dev;
}

// Pulls `frames` frames and returns the left channel of them.
inline std::vector<float> PullLeft(NullAudioBackend& dev, int frames) {
    dev.ClearCapture();
    dev.Pull(frames);
    std::vector<float> left;
    for (size_t i = 0; i < dev.captured().size(); i += 2) left.push_back(dev.captured()[i]);
    return left;
}

inline float Peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

}  // namespace audio_test
