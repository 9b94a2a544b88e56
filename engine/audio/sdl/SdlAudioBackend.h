#pragma once
// The sound card through SDL2: a 48 kHz stereo float device whose callback pulls from the VoiceMixer
// (under the mixer's lock) on SDL's audio thread. SDL picks the driver from SDL_AUDIODRIVER as usual;
// tests and machines without a card use "dummy". Open fails cleanly (the audio system then falls back
// to the null backend with one warning).
#include <cstdint>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Open(VoiceMixer& mixer) override;
    void Close() override;
    bool isOpen() const override { return device_ != 0; }
    const char* name() const override { return "sdl"; }
    const char* error() const override { return error_.c_str(); }

    // The driver SDL chose ("pulseaudio", "alsa", "dummy", ...), empty when closed.
    const std::string& driver() const { return driver_; }
    // Frames per callback the device asked for.
    int bufferFrames() const { return bufferFrames_; }

private:
    static void Callback(void* userdata, uint8_t* stream, int len);

    VoiceMixer* mixer_ = nullptr;
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    int bufferFrames_ = 0;
    std::string driver_;
    std::string error_;
};

}  // namespace engine
