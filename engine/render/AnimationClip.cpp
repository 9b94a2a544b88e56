/*
 * Stores curves keyed by object path and property name, and writes their values at a given time
 * onto a hierarchy. Names starting with an underscore go to the renderer's property block, the
 * rest to one axis of the transform. The two factory functions build looping clips whose curves
 * end as they begin, so the wrap does not show.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

float AnimationClip::length() const {
    // A negative length_ means unset, while an explicit 0 counts as set. Unset, the longest curve
    // decides: curves ending at 1 and 2.5 give 2.5.
    if (length_ >= 0) return length_;
    float len = 0;
    for (const auto& b : bindings_)
        if (!b.curve.keys().empty()) len = std::max(len, b.curve.keys().back().time);
    return len;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    // Path and property together identify a binding, so setting the same pair again replaces its
    // curve instead of adding a second writer.
    for (auto& b : bindings_) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    bindings_.push_back({std::move(path), std::move(property), std::move(curve)});
}

namespace {
int Axis(const std::string& prop, size_t dot) {
    // Only the first character after the dot counts: "localScale.y" has its dot at 10, so 'y' at
    // 11 gives 1. Anything else gives -1 and the binding is skipped.
    if (dot == std::string::npos || dot + 1 >= prop.size()) return -1;
    switch (prop[dot + 1]) {
        case 'x': return 0;
        case 'y': return 1;
        case 'z': return 2;
        default: return -1;
    }
}
}  // namespace

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    for (const auto& b : bindings_) {
        Transform* t = b.path.empty() ? root->transform() : root->transform()->Find(b.path);
        // A path that finds no object is skipped, so the remaining curves still apply.
        if (!t) continue;
        const float v = b.curve.Evaluate(time);
        if (!b.property.empty() && b.property[0] == '_') {
            if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) r->propertyBlock().SetFloat(b.property, v);
            continue;
        }
        const size_t dot = b.property.find('.');
        const int axis = Axis(b.property, dot);
        if (axis < 0) continue;
        const std::string head = b.property.substr(0, dot);
        if (head == "localPosition") {
            // Read, change one axis, write back: the axes without a curve keep their current
            // values.
            Vector3 p = t->localPosition();
            p[axis] = v;
            t->SetLocalPosition(p);
        } else if (head == "localEulerAngles") {
            Vector3 e = t->localEulerAngles();
            e[axis] = v;
            t->SetLocalEulerAngles(e);
        } else if (head == "localScale") {
            Vector3 s = t->localScale();
            s[axis] = v;
            t->SetLocalScale(s);
        }
    }
}

std::shared_ptr<AnimationClip> AnimationClip::FishSwim(float seconds, std::string name) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    // A zero or negative duration falls back to one second, which also keeps the slope division
    // valid.
    const float s = seconds > 0 ? seconds : 1.0f;
    // A sine sampled at quarter periods with matching tangents: smooth and exactly periodic.
    const float slope = 2.0f * Mathf::PI / s;
    // The slope is that of sin(2 pi t / s) at its zero crossings: about 3.14 per second for s = 2.
    // First and last key share value and slope, so the loop has no kink.
    AnimationCurve c({{0, 0, slope, slope}, {s * 0.25f, 1, 0, 0}, {s * 0.5f, 0, -slope, -slope},
                      {s * 0.75f, -1, 0, 0}, {s, 0, slope, slope}});
    clip->SetCurve("", "_TailBend", std::move(c));
    // The same beat a quarter period on (a cosine): with the sine it gives the fins a wave that runs
    // back along them instead of a flap in place.
    AnimationCurve beat({{0, 1, 0, 0}, {s * 0.25f, 0, -slope, -slope}, {s * 0.5f, -1, 0, 0},
                         {s * 0.75f, 0, slope, slope}, {s, 1, 0, 0}});
    clip->SetCurve("", "_FinBeat", std::move(beat));
    clip->SetLength(s);
    clip->SetWrapMode(WrapMode::Loop);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::PlantSway(float seconds, float amount, std::string name) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    const float s = seconds > 0 ? seconds : 3.0f;
    // With amount 0.06 the value goes from 0.036 up to 0.06 at half time and back; flat tangents
    // ease both turns and the loop seam.
    AnimationCurve c({{0, amount * 0.6f, 0, 0}, {s * 0.5f, amount, 0, 0}, {s, amount * 0.6f, 0, 0}});
    clip->SetCurve("", "_SwayAmount", std::move(c));
    clip->SetLength(s);
    clip->SetWrapMode(WrapMode::Loop);
    return clip;
}

}  // namespace engine
