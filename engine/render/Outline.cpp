/*
 * Keeps the enabled outlines in enabling order; the last is shown, and disabling it brings back
 * the one before.
 */
#include "engine/render/Outline.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace engine {

namespace {
std::vector<Outline*>& Live() {
    static std::vector<Outline*> v;
    static StaticReset reset([] { v.clear(); });
    return v;
}
}  // namespace

Outline* Outline::shown() { return Live().empty() ? nullptr : Live().back(); }

void Outline::OnEnable() {
    auto& v = Live();
    // Erasing first moves a re-enabled outline to the end without duplicating it.
    std::erase(v, this);
    v.push_back(this);
}

void Outline::OnDisable() { std::erase(Live(), this); }

}  // namespace engine
