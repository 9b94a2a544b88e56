/*
 * Gives fixed answers whatever it is passed: empty lists and strings, zero counts and costs, false
 * flags and null lookups. The arguments are not read, so null is accepted, and callers have to
 * cope with these empty results.
 */
#include "game/aquarium/CreatureLinks.h"

// Placeholder answers until the fish and plant components land: no fish, no plants.
namespace game::creature_links {

std::vector<SchoolChild*> Fish(const SchoolController*) { return {}; }
int SpeciesTemplateCount(const SchoolController*) { return 0; }
int FishCost(const SchoolChild*) { return 0; }
std::string FishWaterType(const SchoolChild*) { return {}; }
bool FishCanDie(const SchoolChild*) { return false; }
int FishSecondsToDie(const SchoolChild*) { return 0; }
// Starts no countdown, so StopKill has nothing to cancel.
void StartWaitAndKill(SchoolChild*, const std::string&, int) {}
void StopKill(SchoolChild*) {}

PlantManager* FindPlantManager(const engine::GameObject*) { return nullptr; }
float PlantCost(const PlantManager*) { return 0.0f; }
bool IsPlantDead(const PlantManager*) { return false; }
std::string PlantSatisfactionJson(const PlantManager*) { return {}; }
std::string PlantPlannedDeathJson(const PlantManager*) { return {}; }

MoveFish* FindMoveFish(const engine::GameObject*) { return nullptr; }

}  // namespace game::creature_links
