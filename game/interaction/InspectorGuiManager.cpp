#include "game/interaction/InspectorGuiManager.h"

#include "game/aquarium/InspectItem.h"

namespace game {

void InspectorGuiManager::CloseInspector() { InspectItem::isNowInspectorOpen = false; }

}  // namespace game
