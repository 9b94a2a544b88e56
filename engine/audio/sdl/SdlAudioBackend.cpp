#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/VoiceMixer.h"

namespace engine {

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open(VoiceMixer& mixer) {
    Close();
    error_.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    ownsSubsystem_ = true;
    mixer_ = &mixer;

    SDL_AudioSpec want{};
    want.freq = VoiceMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = VoiceMixer::kChannels;
    want.samples = 1024;  // about 21 ms: short enough for taps, long enough not to starve
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the card wants, our mixer always sees 48 kHz float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    bufferFrames_ = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (device_ != 0) {
        // Returns after the callback has finished, so the mixer is no longer touched.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
    mixer_ = nullptr;
    driver_.clear();
}

void SdlAudioBackend::Callback(void* userdata, uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioBackend*>(userdata);
    const int frames = len / static_cast<int>(sizeof(float) * VoiceMixer::kChannels);
    if (self->mixer_) {
        self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
    } else {
        SDL_memset(stream, 0, static_cast<size_t>(len));
    }
}

}  // namespace engine
