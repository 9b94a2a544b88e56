/*
 * Turns play, pause and volume calls on a scene component into voices of the shared mixer. The
 * source holds only voice ids, one for its own clip and a list for one-shots. A voice can end in
 * the mixer while its id is still held here, so playing state and position are asked for with
 * Query. Starting a sound creates the audio system if needed; the other calls use the current one
 * and do without it when there is none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() { StopVoices(); }

VoiceMixer* AudioSource::CurrentMixer() const {
    AudioSystem* sys = AudioSystem::Current();
    return sys ? &sys->mixer() : nullptr;
}

VoiceMixer& AudioSource::PlayMixer() {
    AudioSystem& sys = AudioSystem::Get();
    // A group does not tell its sources about a new volume, so the source is tracked for the
    // end-of-frame update to reach it.
    sys.Track(this);
    return sys.mixer();
}

float AudioSource::Gain() const {
    if (mute_) return 0.0f;
    // Volume 0.5 through a group at -20 dB gives 0.5 × 0.1 = 0.05.
    return volume_ * (group_ ? group_->EffectiveGain() : 1.0f);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == clip_) return;
    if (main_ != 0) {
        if (VoiceMixer* m = CurrentMixer()) m->Stop(main_);
        main_ = 0;
        paused_ = false;
    }
    clip_ = std::move(clip);
    // The old position could lie past the end of the new clip.
    startFrame_ = 0.0;
}

void AudioSource::SetVolume(float volume) {
    // Clamping would let NaN through, so a value that is not finite leaves the volume as it was.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    if (VoiceMixer* m = CurrentMixer()) SyncVoices(*m);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 4.0f) : pitch_;
    if (VoiceMixer* m = CurrentMixer()) SyncVoices(*m);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    // SyncVoices does not push the loop flag, so it is sent here.
    if (VoiceMixer* m = CurrentMixer(); m && main_ != 0) m->SetLoop(main_, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (VoiceMixer* m = CurrentMixer()) SyncVoices(*m);
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    if (VoiceMixer* m = CurrentMixer()) SyncVoices(*m);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    VoiceMixer* m = &PlayMixer();
    if (main_ != 0) m->Stop(main_);
    main_ = 0;
    paused_ = false;
    if (!clip_) return;
    VoiceParams p;
    p.clip = clip_;
    p.gain = Gain();
    p.pitch = pitch_;
    p.loop = loop_;
    p.startFrame = startFrame_;
    main_ = m->Start(p);
    // A start position is used once: after SetTime(2), the first Play begins at 2 seconds and the
    // next at 0.
    startFrame_ = 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    VoiceMixer* m = &PlayMixer();
    // Settled voices go first so a source fired every frame does not pile up ids.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [m](const OneShot& o) { return !m->Query(o.id); }),
                    oneShots_.end());
    // Negative scales become 0 and non-finite ones 1. There is no upper limit, so 2 doubles the
    // gain.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    VoiceParams p;
    p.clip = std::move(clip);
    p.gain = Gain() * scale;
    p.pitch = pitch_;
    // A one-shot started on a paused source waits for UnPause, whereas Play lifts the pause.
    p.paused = paused_;
    // Id 0 means no voice started. The scale is kept so SyncVoices can work out the gain again: at
    // scale 0.4, lowering the volume from 0.5 to 0.25 takes it from 0.2 to 0.1.
    if (VoiceId id = m->Start(p)) oneShots_.push_back({id, scale});
}

void AudioSource::StopVoices() {
    if (main_ == 0 && oneShots_.empty()) return;
    if (VoiceMixer* m = CurrentMixer()) {
        if (main_ != 0) m->Stop(main_);
        for (const auto& o : oneShots_) m->Stop(o.id);
    }
    // The ids are dropped even without a mixer, so a second call, as from the destructor after
    // OnDestroy, does nothing.
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::Stop() {
    StopVoices();
    paused_ = false;
    startFrame_ = 0.0;
}

void AudioSource::Pause() {
    paused_ = true;
    if (VoiceMixer* m = CurrentMixer()) {
        if (main_ != 0) m->SetPaused(main_, true);
        for (const auto& o : oneShots_) m->SetPaused(o.id, true);
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    if (VoiceMixer* m = CurrentMixer()) {
        if (main_ != 0) m->SetPaused(main_, false);
        for (const auto& o : oneShots_) m->SetPaused(o.id, false);
    }
}

bool AudioSource::isPlaying() const {
    VoiceMixer* m = CurrentMixer();
    if (!m) return false;
    if (main_ != 0) {
        if (auto info = m->Query(main_); info && !info->paused) return true;
    }
    for (const auto& o : oneShots_) {
        if (auto info = m->Query(o.id); info && !info->paused) return true;
    }
    return false;
}

int AudioSource::voiceCount() const {
    VoiceMixer* m = CurrentMixer();
    if (!m) return 0;
    int n = 0;
    if (main_ != 0 && m->Query(main_)) ++n;
    for (const auto& o : oneShots_) n += m->Query(o.id) ? 1 : 0;
    return n;
}

int AudioSource::timeSamples() const {
    if (main_ != 0) {
        if (VoiceMixer* m = CurrentMixer()) {
            // A finished voice gives no result, and the position falls back to startFrame_, which
            // Play set to 0 unless SetTime has changed it since.
            if (auto info = m->Query(main_)) return static_cast<int>(info->position);
        }
    }
    return static_cast<int>(startFrame_);
}

float AudioSource::time() const {
    if (!clip_) return 0.0f;
    double frames = startFrame_;
    if (main_ != 0) {
        if (VoiceMixer* m = CurrentMixer()) {
            if (auto info = m->Query(main_)) frames = info->position;
        }
    }
    return static_cast<float>(frames / clip_->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    // In a one-second clip at 48000 Hz, 5 seconds becomes frame 47999. The inner max keeps the
    // upper bound at 0 for an empty clip, since clamp needs its bounds in order.
    const double frame = std::clamp(static_cast<double>(seconds) * clip_->frequency(), 0.0,
                                    static_cast<double>(std::max(0, clip_->samples() - 1)));
    if (main_ != 0) {
        // A live voice is moved at once and startFrame_ stays as it is; otherwise the position
        // waits for the next Play.
        if (VoiceMixer* m = CurrentMixer(); m && m->Query(main_)) {
            m->Seek(main_, frame);
            return;
        }
    }
    startFrame_ = frame;
}

void AudioSource::SyncVoices(VoiceMixer& mixer) {
    const float gain = Gain();
    if (main_ != 0) {
        if (mixer.Query(main_)) {
            mixer.SetGain(main_, gain);
            mixer.SetPitch(main_, pitch_);
        } else {
            // Forgetting an ended voice spares later calls a lookup.
            main_ = 0;
        }
    }
    // The index moves on only when nothing is erased, because erasing shifts the next one-shot
    // into place i.
    for (size_t i = 0; i < oneShots_.size();) {
        if (mixer.Query(oneShots_[i].id)) {
            mixer.SetGain(oneShots_[i].id, gain * oneShots_[i].volumeScale);
            mixer.SetPitch(oneShots_[i].id, pitch_);
            ++i;
        } else {
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// Stop also rewinds and clears the pause, so enabling the source again plays from the beginning.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { StopVoices(); }

}  // namespace engine
