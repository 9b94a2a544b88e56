#pragma once
// Plays clips from a scene object. Play() starts the source's own clip (restarting it if it plays);
// PlayOneShot(clip, volumeScale) starts an extra voice that overlaps whatever plays, and only Stop()
// or its end ends it. Every voice of the source follows its volume, pitch, mute and output group,
// so lowering volume() a little each frame fades everything it plays.
//
// The gain of a voice is volume × volumeScale (one-shots) × the linear gain of the output group and
// its ancestors (dB → 10^(dB/20)), or 0 when muted. Changes reach the mixer at once for the source
// itself and at the end of each frame for group changes (AudioSystem).
//
// isPlaying() is true while the clip or a one-shot is still sounding (paused voices do not count):
// a non-looping clip ends once all its samples have been consumed by the device (or, with the null
// backend, once that much real frame time has passed). Disabling or destroying the source stops it.
// playOnAwake (true by default) plays the clip each time the source becomes enabled.
#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the playing one (one-shots carry on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [0.01, 4]
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    // nullptr routes straight to the output, past every group.
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Needs a live source (enabled, object active): otherwise it logs a warning and plays nothing.
    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Position of the clip in seconds / frames. Set while stopped, it is where the next Play starts.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    // Voices this source has in the mixer right now (the clip and its one-shots).
    int voiceCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Audio system side: pushes the current gains, drops finished one-shots.
    void SyncVoices(VoiceMixer& mixer);

private:
    struct OneShot {
        VoiceId id;
        float volumeScale;
    };
    float Gain() const;
    // The current audio system's mixer, if there is one.
    VoiceMixer* CurrentMixer() const;
    // The mixer to start voices on: the audio system is created if needed and tracks this source.
    VoiceMixer& PlayMixer();
    void StopVoices();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    double startFrame_ = 0.0;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
