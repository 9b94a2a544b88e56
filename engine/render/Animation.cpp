/*
 * Keeps one playback state per clip name and writes the enabled ones onto the owning object. Play
 * picks a state by name, disables the others and rewinds it if needed; Update then advances it,
 * samples it and disables it once finished. WrappedTime folds the state's raw time into the clip's
 * range at each sampling.
 */
#include "engine/render/Animation.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

float AnimationState::WrappedTime() const {
    const float len = length();
    // A zero length would make fmod return NaN, so such a clip is sampled at 0.
    if (len <= 0) return 0;
    switch (wrapMode_) {
        case WrapMode::Loop: {
            // fmod keeps the sign of time_, hence the shift: length 2 and time -0.5 give 1.5.
            float t = std::fmod(time_, len);
            return t < 0 ? t + len : t;
        }
        case WrapMode::PingPong: {
            // One period runs there and back: with length 2, time 3 is past the end and mirrors to
            // 4 - 3 = 1.
            float t = std::fmod(time_, 2 * len);
            if (t < 0) t += 2 * len;
            return t > len ? 2 * len - t : t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever: return time_ < 0 ? 0 : (time_ > len ? len : time_);
    }
    return 0;
}

void Animation::SetClip(AnimationClipPtr c) {
    clip_ = c;
    if (c && !GetState(c->name())) AddClip(c, c->name());
}

void Animation::AddClip(AnimationClipPtr c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name();
    // Adding under a used name destroys the old state, so pointers GetState gave out for it
    // dangle; its place in the order stays.
    for (auto& s : states_) {
        if (s->name() == name) {
            s = std::make_unique<AnimationState>(name, std::move(c));
            return;
        }
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(c)));
    if (!clip_) clip_ = states_.back()->clip();
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [name](const std::unique_ptr<AnimationState>& s) { return s->name() == name; });
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s->clip();
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<AnimationState*> Animation::states() {
    std::vector<AnimationState*> out;
    out.reserve(states_.size());
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

bool Animation::Play() { return clip_ && Play(clip_->name()); }

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (auto& s : states_) {
        if (s.get() != target) s->SetEnabled(false);
    }
    // A state still running keeps its time; a disabled or finished one restarts, from its end when
    // the speed is negative.
    if (!target->enabled() || target->finished()) target->SetTime(target->speed() < 0 ? target->length() : 0);
    target->SetEnabled(true);
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->SetEnabled(false);
        s->SetTime(0);
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->SetEnabled(false);
        s->SetTime(0);
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s->enabled();
    return false;
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled()) return true;
    return false;
}

void Animation::Sample() {
    for (auto& s : states_)
        if (s->enabled() && s->clip()) s->clip()->SampleAnimation(gameObject(), s->WrappedTime());
}

void Animation::Start() {
    // A state that is already playing is not interrupted by the default clip.
    if (playAutomatically_ && !autoStarted_ && !isPlaying()) Play();
    autoStarted_ = true;
}

void Animation::Update() {
    const float dt = Time::deltaTime();
    for (auto& s : states_) {
        if (!s->enabled()) continue;
        s->SetTime(s->time() + dt * s->speed());
        // Sampling comes before the finished check, so the last frame still writes its pose.
        if (s->clip()) s->clip()->SampleAnimation(gameObject(), s->WrappedTime());
        if (s->finished()) s->SetEnabled(false);
    }
}

}  // namespace engine
