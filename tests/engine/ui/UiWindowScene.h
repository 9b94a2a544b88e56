#pragma once
// Interface pieces for the window test, built in their own file so the test's GL side never sees
// the interface's Image next to the renderer's pixel Image.
#include "engine/math/Rect.h"

namespace uitest {

struct LabelOnScreen {
    engine::Rect panel;   // the rounded panel behind the label, screen pixels
    engine::Rect icon;    // the coin icon
    engine::Rect digits;  // the union of the digits' glyph boxes
};

// An overlay canvas with a rounded translucent panel and the label "<sprite=0> 1250" on it, near the
// lower left of the screen.
LabelOnScreen BuildCoinLabel();

}  // namespace uitest
