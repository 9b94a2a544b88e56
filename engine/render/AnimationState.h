#pragma once
// The playing state of one clip in an Animation: time, speed, whether it plays.
#include <string>

#include "engine/render/AnimationClip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, AnimationClipPtr clip)
        : name_(std::move(name)), clip_(std::move(clip)), wrapMode_(clip_ ? clip_->wrapMode() : WrapMode::Loop) {}

    const std::string& name() const { return name_; }
    const AnimationClipPtr& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length() : 0.0f; }

    // Seconds since the start (not wrapped: a looping state keeps counting).
    float time() const { return time_; }
    void SetTime(float t) { time_ = t; }
    float normalizedTime() const { return length() > 0 ? time_ / length() : 0.0f; }
    void SetNormalizedTime(float n) { time_ = n * length(); }
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    float weight() const { return weight_; }
    void SetWeight(float w) { weight_ = w; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode m) { wrapMode_ = m; }

    // The time to sample for the current time under the wrap mode.
    float WrappedTime() const;
    // True once a Once state has run past its end.
    bool finished() const { return wrapMode_ == WrapMode::Once && length() > 0 && (time_ >= length() || time_ < 0); }

private:
    std::string name_;
    AnimationClipPtr clip_;
    float time_ = 0;
    float speed_ = 1;
    bool enabled_ = false;
    float weight_ = 1;
    WrapMode wrapMode_;
};

}  // namespace engine
