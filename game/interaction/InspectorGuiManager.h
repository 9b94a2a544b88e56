#pragma once
// The inspector window's manager: the closing step the back key and the shop use.
#include "engine/core/Component.h"

namespace game {

class InspectorGuiManager : public engine::Component {
public:
    // Closes the open inspector (clears InspectItem::isNowInspectorOpen).
    virtual void CloseInspector();
};

}  // namespace game
