#pragma once
// Children in a row (horizontal) or a column (vertical) with spacing. Along the main axis each child
// gets a size between its minimum and preferred size as room allows, plus a share of any surplus by
// its flexible size; across it each child fills the padded width (when the group controls sizes and
// the child is flexible or forced to expand) or keeps its size, aligned by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) { forceExpand_[0] = v; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { forceExpand_[1] = v; }
    bool childControlWidth() const { return controlSize_[0]; }
    void SetChildControlWidth(bool v) { controlSize_[0] = v; }
    bool childControlHeight() const { return controlSize_[1]; }
    void SetChildControlHeight(bool v) { controlSize_[1] = v; }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { reverse_ = v; }

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    Sizes Total(int axis) const override;

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    void SetChildrenAlongAxis(int axis);
    std::vector<RectTransform*> OrderedChildren() const;

    bool vertical_;
    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool controlSize_[2] = {true, true};
    bool reverse_ = false;
};

}  // namespace engine
