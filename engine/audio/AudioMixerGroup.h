#pragma once
// One bus of an AudioMixer: a name, a parent bus and a volume in decibels. Every source routed to a
// group is scaled by the linear gain of the group and of each of its ancestors (nested groups multiply).
// Main thread only: the audio system turns the gains into per-voice gains once a frame.
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// 10^(dB/20); at or below kSilenceDb the result is exactly 0.
float DecibelsToLinear(float db);
// 20·log10(gain); 0 and below give kSilenceDb.
float LinearToDecibels(float gain);

class AudioMixerGroup {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    const std::string& name() const { return name_; }
    // nullptr for the mixer's master group.
    AudioMixerGroup* parent() const { return parent_.get(); }
    // The mixer this group belongs to, nullptr once the mixer is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

    float volumeDb() const { return volumeDb_; }
    // Clamped to [kSilenceDb, kMaxDb]; NaN is ignored.
    void SetVolumeDb(float db);
    // This group's own gain.
    float gain() const { return DecibelsToLinear(volumeDb_); }
    // Product of the gains of this group and all its ancestors.
    float EffectiveGain() const;
    // "Master/Music/Ambience"
    std::string path() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, std::weak_ptr<AudioMixer> mixer)
        : name_(std::move(name)), parent_(std::move(parent)), mixer_(std::move(mixer)) {}

    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;  // keeps the chain alive for sources that outlive the mixer
    std::weak_ptr<AudioMixer> mixer_;
    float volumeDb_ = 0.0f;
};

}  // namespace engine
