#pragma once
// A float over time from keyframes with cubic Hermite segments (tangents in value per second).
// Before the first key and after the last the end values hold.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    // Keeps the keys sorted by time; returns the index of the new key.
    int AddKey(const Keyframe& k);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Sets each tangent to the slope between its neighbours (Catmull-Rom).
    void SmoothTangents();

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
