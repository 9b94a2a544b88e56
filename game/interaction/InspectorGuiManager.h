#pragma once
// The inspector window's manager. For now only the closing step the back key and the shop use;
// the window's content comes with the inspection work.
#include "engine/core/Component.h"

namespace game {

class InspectorGuiManager : public engine::Component {
public:
    // Closes the open inspector (clears InspectItem::isNowInspectorOpen).
    virtual void CloseInspector();
};

}  // namespace game
