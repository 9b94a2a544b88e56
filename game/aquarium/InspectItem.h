#pragma once
// The inspection component of a placed object or fish. The placed-item and tank code only need to
// find it; the inspection work fills it in.
#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

class InspectItem : public engine::Component {
public:
    // True while the inspector window is open; the back key closes it before it may pause.
    inline static bool isNowInspectorOpen = false;
};

inline engine::StaticReset g_inspectItemFlagsReset([] { InspectItem::isNowInspectorOpen = false; });

}  // namespace game
