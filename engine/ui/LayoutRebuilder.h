#pragma once
// Layout rebuilds. Canvases rebuild every frame before drawing and before hit tests; call
// ForceRebuildLayoutImmediate after changing a group's children when positions are needed at once.
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
    // Syncs the chain above `rect`, then runs the horizontal pass of every controller from `rect`
    // down, the vertical pass likewise, and writes the resulting transforms.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

// Resolves a rectangle's layout sizes from every ILayoutElement on its object (see LayoutElementBase.h).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    // True when a LayoutElement on the object asks groups to leave it alone.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
