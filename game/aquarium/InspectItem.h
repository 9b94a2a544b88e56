#pragma once
// The inspection component of a placed object or fish: a marker the placed-item, plant, fish and
// heater code look up, and the process-wide flag of an open inspector.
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
