/*
 * Passes an already placed object from the inspector back to the placement controller. Edit works
 * from the inspected target to its grab, item and tank, closes the inspector, then starts
 * placement with them.
 */
#include "game/interaction/EditObject.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/TankController.h"
#include "game/data/PlaceableItem.h"
#include "game/interaction/InAquariumPlacementController.h"
#include "game/interaction/InspectorGuiManager.h"

namespace game {

void EditObject::Awake() {
    if (!inAquariumPlacementController)
        inAquariumPlacementController = engine::FindObjectOfType<InAquariumPlacementController>(true);
}

void EditObject::Edit() {
    InspectorGuiManager* inspector = inspectorGuiManager.get();
    InspectItem* target = inspector ? inspector->GetCurrentInspectItem() : nullptr;
    GrabItem* grab = target ? target->GetGrabItem() : nullptr;
    if (!grab) return;
    // The cast gives null for an asset item that is not a PlaceableItem; the inspector then still
    // closes, but no placement starts.
    const auto* item = dynamic_cast<const PlaceableItem*>(grab->objectAssetItem);
    TankController* tank = target->GetCurrentAquarium();
    // Item and tank are fetched before closing, so placement needs nothing more from the
    // inspector.
    inspector->CloseInspector();
    InAquariumPlacementController* placement = inAquariumPlacementController.get();
    if (!placement || !item || !tank) return;
    placement->StartPlacement(engine::Mathf::RoundToInt(grab->GetItemCost()), item, tank,
                              grab->transform()->localScale().x, grab);
}

}  // namespace game
