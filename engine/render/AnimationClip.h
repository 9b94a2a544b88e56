#pragma once
// A named set of curves over time. Each curve drives one property of an object below the animated
// one ("" is the animated object itself, "Model/Tail" a path of child names):
//   "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z" on the transform, and any
//   shader float ("_TailBend", "_SwayAmount", ...) on that object's MeshRenderer, written into its
//   property block so shared materials stay untouched.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationCurve.h"

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct AnimationBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "Clip") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // Seconds; the last key's time unless set.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode m) { wrapMode_ = m; }

    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<AnimationBinding>& bindings() const { return bindings_; }

    // Writes every curve's value at `time` (already wrapped) onto the objects below root.
    void SampleAnimation(GameObject* root, float time) const;

    // The fish swim cycle: "_TailBend" swinging -1 .. 1 .. -1 over `seconds`, looping.
    static std::shared_ptr<AnimationClip> FishSwim(float seconds = 1.0f, std::string name = "Swim");
    // A plant's slow sway: "_SwayAmount" easing between low and high, looping.
    static std::shared_ptr<AnimationClip> PlantSway(float seconds = 3.0f, float amount = 0.06f,
                                                    std::string name = "Sway");

private:
    std::string name_;
    float length_ = -1.0f;
    WrapMode wrapMode_ = WrapMode::Loop;
    std::vector<AnimationBinding> bindings_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
