/*
 * Gives layout groups their shared arithmetic: which children take part, where content starts, and
 * how a child is placed on one axis. The start offset combines padding, the group's current
 * rectangle and the alignment fraction. Placement changes only the child's RectTransform values,
 * which reach its Transform at the next sync.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* LayoutGroup::rectTransform() const { return EnsureRectTransform(gameObject()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy() || go->IsDestroyRequested()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    // The enum value is read as a cell of a three-column grid: 5 is column 2, row 1, hence 1.0
    // across and 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectTransform()->rect().size()[axis];
    // With 200 available, padding 10 on each side and content of 100, surplus is 80, so centred
    // content starts at 10 + 40 = 50.
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    Vector2 amin = child->anchorMin();
    Vector2 amax = child->anchorMax();
    // Once both anchors coincide, the size delta written below is the child's full size on this
    // axis.
    amin[axis] = axis == 0 ? 0.0f : 1.0f;
    amax[axis] = amin[axis];
    child->SetAnchors(amin, amax);
    Vector2 sd = child->sizeDelta();
    sd[axis] = size;
    child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    // Local y points up but pos counts downwards: pos 10, size 40 and pivot 0.5 give 30
    // horizontally and -30 vertically.
    ap[axis] = axis == 0 ? pos + size * child->pivot()[axis] : -pos - size * (1.0f - child->pivot()[axis]);
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

}  // namespace engine
