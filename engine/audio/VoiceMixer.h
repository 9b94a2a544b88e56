#pragma once
// The software mixer behind every audio backend: voices (a clip being played) summed in float into
// interleaved stereo at 48 kHz, then a master gain and a soft clipper that is transparent below
// kSoftClipKnee and bends smoothly towards ±1 above it (never past), so a loud pile-up never cracks.
//
// Thread safety: every call locks one mutex. The device callback calls Render from the audio thread;
// the main thread starts, stops and steers voices. Voices only read their clip (immutable samples).
// Gain changes slew over about 10 ms, and a stopped voice fades out over 5 ms, to keep them click-free.
// A voice on a deferred clip that is not ready yet stays at its start and plays silence.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // 0 is never a voice; ids are unique across mixers

struct VoiceParams {
    std::shared_ptr<const AudioClip> clip;
    float gain = 1.0f;
    float pitch = 1.0f;  // playback rate; clamped to [0.01, 4]
    bool loop = false;
    bool paused = false;
    double startFrame = 0.0;  // in clip frames
};

struct VoiceInfo {
    bool paused = false;
    double position = 0.0;  // clip frames played so far (wrapped for loops)
};

class VoiceMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr float kSoftClipKnee = 0.8f;

    VoiceMixer() = default;
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    // Starts a voice; 0 when the clip is missing or empty. With kMaxVoices playing, the oldest voice
    // is dropped to make room.
    VoiceId Start(const VoiceParams& params);
    // Ends a voice (a short fade-out follows, but Query reports it gone at once). Unknown ids are ignored.
    void Stop(VoiceId id);
    void StopAll();
    // The gain is the voice's final linear gain (source volume, group gains, mute already applied).
    void SetGain(VoiceId id, float gain);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetPaused(VoiceId id, bool paused);
    void Seek(VoiceId id, double frame);
    // Nothing once the voice has finished or was stopped.
    std::optional<VoiceInfo> Query(VoiceId id) const;
    int voiceCount() const;

    void SetMasterGain(float gain);
    float masterGain() const;

    // Mixes `frames` frames into `out` (frames × 2 floats, overwritten).
    void Render(float* out, int frames);
    // Frames rendered since creation.
    uint64_t framesRendered() const;

    // The clipper's curve, exposed for tests: identity up to the knee, then bends towards ±1, never past.
    static float SoftClip(float x);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position;
        double step;  // clip frames per output frame
        float gain;
        float targetGain;
        bool loop;
        bool paused;
        bool releasing;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Adds one voice into the mix buffer; false when it has finished.
    static bool MixVoice(Voice& v, float* mix, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float masterGain_ = 1.0f;
    uint64_t framesRendered_ = 0;
};

}  // namespace engine
