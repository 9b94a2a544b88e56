/*
 * Converts between decibels and linear gain and multiplies gains up the parent chain. Nothing is
 * cached, so a parent's change shows in its children at the next EffectiveGain call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

float DecibelsToLinear(float db) {
    if (!(db > AudioMixerGroup::kSilenceDb)) return 0.0f;  // also NaN
    return std::pow(10.0f, db / 20.0f);
}

float LinearToDecibels(float gain) {
    // The negated test also sends NaN to silence.
    if (!(gain > 0.0f)) return AudioMixerGroup::kSilenceDb;
    float db = 20.0f * std::log10(gain);
    return db < AudioMixerGroup::kSilenceDb ? AudioMixerGroup::kSilenceDb : db;
}

void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isnan(db)) return;
    if (db < kSilenceDb) db = kSilenceDb;
    if (db > kMaxDb) db = kMaxDb;
    volumeDb_ = db;
}

float AudioMixerGroup::EffectiveGain() const {
    float g = 1.0f;
    // Two nested groups at -20 dB give 0.1 × 0.1 = 0.01.
    for (const AudioMixerGroup* p = this; p; p = p->parent_.get()) g *= p->gain();
    return g;
}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace engine
