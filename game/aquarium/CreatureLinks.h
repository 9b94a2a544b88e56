#pragma once
// The few things the tank code asks of fish and plants, in one place while the creature types are
// being written. Each call goes straight to the creature component once it exists.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class MoveFish;
class PlantManager;
class SchoolChild;
class SchoolController;

namespace creature_links {

// The spawner's fish (its _roamers), oldest first.
std::vector<SchoolChild*> Fish(const SchoolController* spawner);
// One template per species; the index is the species number.
int SpeciesTemplateCount(const SchoolController* spawner);
int FishCost(const SchoolChild* fish);
std::string FishWaterType(const SchoolChild* fish);
bool FishCanDie(const SchoolChild* fish);
int FishSecondsToDie(const SchoolChild* fish);
void StartWaitAndKill(SchoolChild* fish, const std::string& reason, int seconds);
void StopKill(SchoolChild* fish);

PlantManager* FindPlantManager(const engine::GameObject* object);
float PlantCost(const PlantManager* plant);
bool IsPlantDead(const PlantManager* plant);
std::string PlantSatisfactionJson(const PlantManager* plant);
std::string PlantPlannedDeathJson(const PlantManager* plant);

MoveFish* FindMoveFish(const engine::GameObject* object);

}  // namespace creature_links
}  // namespace game
