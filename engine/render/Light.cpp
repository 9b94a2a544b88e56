/*
 * Keeps the enabled lights in one list: enabling appends a light, disabling removes it, and the
 * earliest directional one left is the main light.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> r;
    static StaticReset reset([] { r.clear(); });
    return r;
}
}  // namespace

const std::vector<Light*>& Light::all() { return Registry(); }

Light* Light::mainDirectional() {
    for (Light* l : Registry())
        if (l->type() == LightType::Directional) return l;
    return nullptr;
}

Vector3 Light::direction() const { return transform()->forward(); }

void Light::OnEnable() {
    auto& r = Registry();
    // A repeated enable keeps the light's place and adds no duplicate.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Light::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
