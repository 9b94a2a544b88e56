/*
 * Keeps one backend open on the mixer for the life of the system and feeds it once per frame.
 * Construction settles on the null backend if none is given or the given one fails to open.
 * Sources join through Track, and EndFrame syncs them into the mixer before advancing the backend,
 * so it advances with this frame's gains.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    if (!backend_->Open(mixer_)) {
        Log::Warning(Str("Could not open the sound device (", backend_->name(), ": ", backend_->error(),
                         "); playing without sound"));
        backend_ = std::make_unique<NullAudioBackend>();
        backend_->Open(mixer_);
        fellBack_ = true;
    }
}

AudioSystem::~AudioSystem() {
    // Stop the device thread before the mixer goes.
    backend_->Close();
}

AudioSystem& AudioSystem::Get() { return *Runtime::Get().GetOrAddSystem<AudioSystem>(); }

AudioSystem* AudioSystem::Current() { return Runtime::Get().GetSystem<AudioSystem>(); }

void AudioSystem::Track(AudioSource* source) {
    // Tracking a source twice leaves one entry, so it is synced once per pass.
    for (const auto& s : sources_) {
        if (s.get() == source) return;
    }
    sources_.emplace_back(source);
}

void AudioSystem::SyncSources() {
    // Emptied references go first, because the loop below dereferences every entry left.
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) { return !s; }),
                   sources_.end());
    for (const auto& s : sources_) s->SyncVoices(mixer_);
}

void AudioSystem::EndFrame() {
    SyncSources();
    backend_->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
