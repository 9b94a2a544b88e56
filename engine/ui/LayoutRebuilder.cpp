/*
 * Recomputes the layout below a rectangle and resolves the sizes its components ask for. A rebuild
 * syncs the ancestors, then walks the active hierarchy three times: horizontal controllers,
 * vertical controllers, Transform writes. Each walk visits a parent before its children, so a
 * controller works inside a rectangle its ancestors have already set. The size queries are
 * separate and read the components afresh on each call.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {

// Runs fn on every active RectTransform from `t` down (plain objects in between are passed through).
void Walk(Transform* t, const std::function<void(RectTransform*)>& fn) {
    GameObject* go = t->gameObject();
    // An inactive object cuts off its whole subtree, not just itself.
    if (!go->activeInHierarchy()) return;
    if (auto* rt = go->GetComponent<RectTransform>()) fn(rt);
    for (Transform* child : t->children()) Walk(child, fn);
}

void RunControllers(RectTransform* rt, bool horizontal) {
    GameObject* go = rt->gameObject();
    // Self controllers (size fitters) first, then groups placing the children.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& owned : go->components()) {
            Component* c = owned.get();
            if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
            auto* controller = dynamic_cast<ILayoutController*>(c);
            if (!controller) continue;
            const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
            // Pass 0 takes the self controllers and pass 1 the rest, so a group places its
            // children inside a size its own fitter has already set, whatever the component order.
            if (self != (pass == 0)) continue;
            if (horizontal) controller->SetLayoutHorizontal();
            else controller->SetLayoutVertical();
        }
    }
}

enum class Which { Min, Preferred, Flexible };

// The highest layoutPriority wins, and equal priorities take the larger value. Priority 0 asking
// for 100 loses to priority 1 asking for 60; a second priority 1 asking for 80 raises the result
// to 80.
float Resolve(const RectTransform* rect, int axis, Which which) {
    if (!rect) return 0;
    float best = 0;
    int bestPriority = -1000000;
    bool any = false;
    for (const auto& owned : rect->gameObject()->components()) {
        Component* c = owned.get();
        if (c->IsDestroyRequested()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e) continue;
        // Disabled providers have no say (a disabled Text still reports nothing).
        if (!c->isActiveAndEnabled()) continue;
        float v = -1;
        switch (which) {
            case Which::Min: v = axis == 0 ? e->minWidth() : e->minHeight(); break;
            case Which::Preferred: v = axis == 0 ? e->preferredWidth() : e->preferredHeight(); break;
            case Which::Flexible: v = axis == 0 ? e->flexibleWidth() : e->flexibleHeight(); break;
        }
        // A negative value means no opinion, so a lower-priority component can still decide this
        // size.
        if (v < 0) continue;
        const int p = e->layoutPriority();
        if (!any || p > bestPriority) {
            best = v;
            bestPriority = p;
            any = true;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return any ? best : 0;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return Resolve(rect, axis, Which::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return std::max(Resolve(rect, axis, Which::Min), Resolve(rect, axis, Which::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Resolve(rect, axis, Which::Flexible);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A null rectangle counts as ignored, so callers can skip it without a separate test.
    if (!rect) return true;
    for (LayoutElement* e : rect->gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    rect->SyncChain();
    // Widths are finished for the whole subtree before any height is set, because a height may
    // depend on the width, as with wrapped text.
    Walk(rect->transform(), [](RectTransform* rt) { RunControllers(rt, true); });
    Walk(rect->transform(), [](RectTransform* rt) { RunControllers(rt, false); });
    Walk(rect->transform(), [](RectTransform* rt) { rt->SyncTransform(); });
}

}  // namespace engine
