#pragma once
// The creature the inspector shows, as its panels read it: the fish, or the placed plant, with its
// satisfaction record and its tank. All empty for any other object or when nothing is shown.
namespace game {

class InspectItem;
class InspectorGuiManager;
class PlantManager;
class SatisfactionModule;
class SchoolChild;
class TankController;

struct InspectedCreature {
    InspectItem* item = nullptr;
    SchoolChild* fish = nullptr;
    PlantManager* plant = nullptr;
    SatisfactionModule* satisfaction = nullptr;
    TankController* tank = nullptr;

    static InspectedCreature Of(const InspectorGuiManager* manager);
    static InspectedCreature Of(InspectItem* item);
    bool IsCreature() const { return satisfaction != nullptr; }
};

}  // namespace game
