/*
 * Lays children out in a line, one axis per pass. ChildSizes gives each child's minimum, preferred
 * and flexible size; Total combines them into the group's own sizes, and SetChildrenAlongAxis uses
 * both to place the children. On each axis the group either runs along its line, where sizes add
 * up, or across it, where the largest child decides. Measuring and placing must read child sizes
 * the same way, or the surplus would not match the space the children take.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::OrderedChildren() const {
    auto children = rectChildren();
    if (reverse_) std::reverse(children.begin(), children.end());
    return children;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    // A child whose size the group does not control counts as rigid at its sizeDelta. Forced
    // expansion can still make it flexible: its cell then grows while the child keeps its size.
    if (!controlSize_[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Total(int axis) const {
    const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    // True across the line: a vertical group on axis 0 or a horizontal group on axis 1.
    const bool alongOther = vertical_ != (axis == 1);
    Sizes t{pad, pad, 0};
    const auto children = rectChildren();
    for (RectTransform* child : children) {
        float min, pref, flex;
        ChildSizes(child, axis, min, pref, flex);
        if (alongOther) {
            t.min = std::max(min + pad, t.min);
            t.preferred = std::max(pref + pad, t.preferred);
            t.flexible = std::max(flex, t.flexible);
        } else {
            t.min += min + spacing_;
            t.preferred += pref + spacing_;
            t.flexible += flex;
        }
    }
    // The loop added a spacing after each child, but n children have n - 1 gaps. An empty group
    // added none, so taking one off would push it below its padding.
    if (!alongOther && !children.empty()) {
        t.min -= spacing_;
        t.preferred -= spacing_;
    }
    // A child may report a preferred size below its minimum; the total must not.
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = rectTransform()->rect().size()[axis];
    const bool alongOther = vertical_ != (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);
    const auto children = OrderedChildren();
    if (alongOther) {
        const float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* child : children) {
            float min, pref, flex;
            ChildSizes(child, axis, min, pref, flex);
            // With 200 inside the padding, minimum 50 and preferred 100, a rigid child gets 100
            // and a flexible one all 200.
            const float required = Mathf::Clamp(inner, min, flex > 0 ? size : pref);
            const float start = GetStartOffset(axis, required);
            if (controlSize_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexMultiplier = 0;
    const Sizes total = Total(axis);
    // Room beyond the preferred total either moves the whole block by the alignment, when no child
    // is flexible, or is shared out by flexible weight: a surplus of 60 over weights 1 and 2 gives
    // 20 and 40.
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) {
            pos = GetStartOffset(axis, total.preferred - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        } else {
            flexMultiplier = surplus / total.flexible;
        }
    }
    float minMaxLerp = 0;
    // Places all children equally far between minimum and preferred: totals of 100 and 200 in a
    // size of 150 give 0.5, so a child of 40 to 80 gets 60. The test avoids dividing by zero.
    if (total.min != total.preferred) minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        float min, pref, flex;
        ChildSizes(child, axis, min, pref, flex);
        const float childSize = Mathf::Lerp(min, pref, minMaxLerp) + flex * flexMultiplier;
        if (controlSize_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its own size and is aligned inside the cell, while pos still
            // advances by the whole cell.
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
