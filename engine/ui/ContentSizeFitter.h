#pragma once
// Sizes its own rectangle to what its content asks for (a label's text, a group's children), per
// axis: leave it, the minimum size, or the preferred size. Popups and list contents use it to grow
// with what they hold.
#include "engine/core/Component.h"
#include "engine/ui/LayoutElementBase.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m) { fit_[0] = m; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m) { fit_[1] = m; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
