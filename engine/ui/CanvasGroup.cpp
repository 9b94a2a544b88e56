/*
 * Combines the groups on an object and its ancestors into one alpha or one yes/no answer. The
 * three queries share ForEachGroup, which skips disabled groups; with no group, or a null object,
 * they give alpha 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

namespace {
// Walks the groups from `go` up to the first one that ignores its parents.
template <typename Fn>
void ForEachGroup(const GameObject* go, Fn fn) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!fn(*g)) return;
            // Tested after fn, so a group that ignores its parents still counts itself.
            if (g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Returning the flag ends the walk at the first group that refuses, so a permissive group
        // higher up cannot overturn it.
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        ok = g.interactable();
        return ok;
    });
    return ok;
}

}  // namespace engine
