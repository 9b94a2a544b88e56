#pragma once
// What a layout group asks of a child: minimum, preferred and flexible sizes per axis (-1: no
// opinion). Several providers on one object are resolved by priority (LayoutElement 1, the rest 0):
// the highest priority with an opinion wins, ties take the largest value.
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

}  // namespace engine

namespace engine {

// Something that places rectangles during a layout rebuild: first every horizontal pass from the
// top of the tree down, then every vertical one, so heights can follow widths (wrapped text).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own rectangle (size fitters); it runs before the groups on its object.
class ILayoutSelfController : public ILayoutController {};

}  // namespace engine
