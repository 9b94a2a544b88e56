/*
 * Evaluates a piecewise cubic over keys that the constructor sorts and AddKey keeps sorted, so
 * Evaluate can find its segment by binary search. The factories build two-key curves that differ
 * only in their tangents. SmoothTangents works on the keys present when it is called, so keys
 * added later need another call.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& k) {
    // upper_bound places the new key after existing keys of equal time, matching the stable sort
    // in the constructor.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                               [](float t, const Keyframe& e) { return t < e.time; });
    it = keys_.insert(it, k);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::SmoothTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        // An end key stands in for its own missing neighbour, giving a one-sided slope; a lone key
        // gets dt 0 and slope 0.
        const Keyframe& a = keys_[i == 0 ? 0 : i - 1];
        const Keyframe& b = keys_[i + 1 < n ? i + 1 : n - 1];
        const float dt = b.time - a.time;
        const float s = dt > 0 ? (b.value - a.value) / dt : 0.0f;
        keys_[i].inTangent = keys_[i].outTangent = s;
    }
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The end checks leave t strictly between the first and last times, so both b and the key
    // before it exist.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125. The tangents are per second, hence
    // their extra factor dt.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
