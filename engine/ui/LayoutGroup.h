#pragma once
// Base of the layout groups: places the active children of its object (those not ignoring layout)
// inside its rectangle minus padding, aligned by childAlignment when they do not fill it. Children
// are anchored to the group's top-left corner and their anchored position and size are set by the
// group on every rebuild, so values set by hand on them do not stick.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElementBase.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

    // The layout input of the group itself, computed from its children.
    float minWidth() const override { return Total(0).min; }
    float preferredWidth() const override { return Total(0).preferred; }
    float flexibleWidth() const override { return Total(0).flexible; }
    float minHeight() const override { return Total(1).min; }
    float preferredHeight() const override { return Total(1).preferred; }
    float flexibleHeight() const override { return Total(1).flexible; }

    RectTransform* rectTransform() const;
    // The children the group places, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

    void Awake() override;

protected:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    virtual Sizes Total(int axis) const = 0;

    // Offset from the top (vertical) or left (horizontal) edge where content of `requiredSpace`
    // (without padding) starts, following childAlignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the top-left and places it `pos` from the edge along the axis, with a size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
