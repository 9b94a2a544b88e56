#pragma once
// A small room for the save tests, the fuzz target and the benchmark: the roster, the tank
// factory, the save manager, the save identifiers, the editor settings, the bench spot and tank,
// fish and placed-object templates built from the shipped content. Templates are registered once
// per process (they survive a runtime reset); a room is built per case.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace game {
class AquariumEditorManager;
class AquariumsManager;
class DesignerSaveManager;
class GrabItem;
class GrabItemSaveList;
class NewAquariumsManager;
class TankController;
class SchoolChild;
}  // namespace game

namespace persist_kit {

// Species templates per tank (species numbers 0..2 of the content).
constexpr int SpeciesPerTank = 3;
// Decorative dead fish that come with every tank template.
constexpr int DeadFishDecorPerTank = 2;

struct Room {
    game::AquariumsManager* roster = nullptr;
    game::NewAquariumsManager* factory = nullptr;
    game::DesignerSaveManager* saves = nullptr;
    game::GrabItemSaveList* saveIds = nullptr;
    game::AquariumEditorManager* editor = nullptr;
    engine::GameObject* benchSpot = nullptr;
};

void RegisterTemplates();
// The soil materials of the editor settings (two, with different textures).
const std::vector<engine::MaterialPtr>& SoilMaterials();
const engine::MaterialPtr& DirtyFilterMaterial();

// Registers the templates if needed and builds the room's managers and bench spot. With
// `gameTemplates` the factory builds the game's own tanks (with their item models and fish) instead
// of the kit's small ones.
Room BuildRoom(bool gameTemplates = false);
// A tank from template `type` at the origin, started (one frame run) and added to the roster.
game::TankController* AddTank(Room& room, int type);
// A fish of `species` spawned by the tank's spawner.
game::SchoolChild* AddFish(game::TankController& tank, int species);
// A placed object of the content item `itemId`, parented to the tank, made kinematic and
// registered with the tank's contents tracker.
game::GrabItem* AddPlaced(game::TankController& tank, const std::string& itemId, engine::Vector3 holderPosition);

// Fills a tank to its size's limits: fish of every species of the kit, a filter, a heater (at
// `heaterSetting`), a thermometer, plants and decorations, each at its own place.
void FillTank(game::TankController& tank, int heaterSetting = 25);

}  // namespace persist_kit
