/*
 * Resolves an inspected object to its creature, satisfaction record and tank, trying the fish
 * script first and the plant of a grab item second.
 */
#include "game/interaction/InspectedCreature.h"

#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/interaction/InspectorGuiManager.h"

namespace game {

InspectedCreature InspectedCreature::Of(const InspectorGuiManager* manager) {
    return Of(manager ? manager->GetCurrentInspectItem() : nullptr);
}

InspectedCreature InspectedCreature::Of(InspectItem* item) {
    InspectedCreature c;
    if (!item) return c;
    c.item = item;
    if (SchoolChild* fish = item->GetSchoolChildScript()) {
        c.fish = fish;
        c.satisfaction = &fish->SatisfactionModule();
        c.tank = fish->MyAquarium();
    } else if (GrabItem* grab = item->GetGrabItem()) {
        if (PlantManager* plant = grab->GetPlantManager()) {
            c.plant = plant;
            c.satisfaction = &plant->SatisfactionModule();
            c.tank = plant->myAquarium.get();
        }
    }
    // Also reached by objects that are neither fish nor plant, so a result may carry an item and a
    // tank while IsCreature is false.
    if (!c.tank) c.tank = item->GetCurrentAquarium();
    return c;
}

}  // namespace game
