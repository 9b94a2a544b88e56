/*
 * Stores parameters by name and, when an integer is set, walks the rules in the order they were
 * added and plays the clip of each match. Triggers share the bool map under a "trigger:" prefix,
 * and a parameter that was never set reads as 0 or false.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"

namespace engine {

void Animator::SetInteger(std::string_view name, int value) {
    ints_[std::string(name)] = value;
    // Matching looks only at the new value, so setting the same value again plays the clip again.
    for (const Rule& r : rules_) {
        if (r.param != name || r.value != value) continue;
        if (auto* anim = GetComponent<Animation>()) {
            anim->Play(r.clip);
            // The state takes the speed held now; a later SetSpeed reaches it only when a rule
            // matches again.
            if (AnimationState* s = anim->GetState(r.clip)) s->SetSpeed(speed_);
        }
    }
}

int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = bools_.find("trigger:" + std::string(name));
    if (it == bools_.end()) return false;
    bools_.erase(it);
    return true;
}

void Animator::MapIntegerToClip(std::string param, int value, std::string clip) {
    rules_.push_back({std::move(param), value, std::move(clip)});
}

}  // namespace engine
