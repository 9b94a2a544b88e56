#pragma once
// What the tool reports of every tank of the running game scene: its fish by species (hunger, level,
// satisfaction, alive, dying or dead with the reason), its plants (level and state), temperature
// and value. Printed as text for people or as JSON for scripts and tests.
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace sim {

struct FishReport {
    int speciesId = 0;
    std::string species;      // the species' catalogue item id, e.g. "fish_neon_tetra"
    std::string speciesName;  // its name in the player's language
    float hunger = 0;
    float maxHunger = 0;
    int level = 0;
    float satisfaction = 0;
    std::string state;        // "alive", "dying", "dead"
    std::string reasonKey;    // the death reason's text key (dying or dead), else empty
    std::string reason;       // its text in the player's language
};

struct PlantReport {
    std::string species;      // catalogue item id
    std::string speciesName;
    int level = 0;
    float satisfaction = 0;
    std::string state;        // "growing", "not growing", "dead"
    std::string reasonKey;
    std::string reason;
};

struct TankReport {
    int index = 0;
    int type = 0;             // the tank type stored in the save
    std::string name;
    std::string waterType;    // "F" or "S"
    int temperature = 0;      // whole degrees Celsius
    int value = 0;
    std::vector<FishReport> fish;
    std::vector<PlantReport> plants;
};

struct GameReport {
    std::string saveTime;     // when the save was written (UTC)
    std::string now;          // the moment the report describes (UTC)
    double advancedSeconds = 0;
    std::vector<TankReport> tanks;
};

// A date as the report shows it: 2026-03-01T10:00:00Z (UTC).
std::string DateText(engine::DateTime date);

// The tanks of the roster of the running game scene, in roster order.
std::vector<TankReport> CollectTanks();

std::string ReportText(const GameReport& report);
std::string ReportJson(const GameReport& report);

}  // namespace sim
