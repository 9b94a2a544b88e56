#pragma once
// Plays clips on its object. Each added clip gets an AnimationState; Play(name) starts one and stops
// the others. Every frame, while the component is enabled, enabled states advance by frame time x
// their speed and are sampled onto the object (a disabled component freezes the pose; speed 0 holds
// the time). With playAutomatically the default clip starts when the component is enabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationState.h"

namespace engine {

class Animation : public Component {
public:
    Animation() = default;
    explicit Animation(AnimationClipPtr defaultClip) { SetClip(std::move(defaultClip)); }

    // The default clip (also added as a state under its name).
    const AnimationClipPtr& clip() const { return clip_; }
    void SetClip(AnimationClipPtr c);
    void AddClip(AnimationClipPtr c, std::string name = "");
    void RemoveClip(std::string_view name);
    AnimationClipPtr GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    AnimationState* operator[](std::string_view name) { return GetState(name); }
    AnimationState* GetState(std::string_view name);
    // Every state, in the order the clips were added.
    std::vector<AnimationState*> states();

    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool v) { playAutomatically_ = v; }

    // The default clip; false if there is none.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Applies the current times without advancing them.
    void Sample();

    void Start() override;
    void Update() override;

private:
    AnimationClipPtr clip_;
    std::vector<std::unique_ptr<AnimationState>> states_;
    bool playAutomatically_ = true;
    bool autoStarted_ = false;
};

}  // namespace engine
