#include "game/interaction/InspectorGuiManager.h"

#include "game/interaction/InspectItem.h"

namespace game {

void InspectorGuiManager::CloseInspector() { InspectItem::isNowInspectorOpen = false; }

}  // namespace game
