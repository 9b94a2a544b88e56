#pragma once
// One tank size. `aquariumId` is the tank's type in saves and equals the index of its template.
#include <cstdint>
#include <string>

namespace game {

class AquariumSO {
public:
    int32_t aquariumId = 0;
    int32_t waterCapacity = 0;  // litres
    int32_t maxDecorationsCount = 10;
    int32_t maxFishCount = 10;
    int32_t maxPlantsCount = 10;

    // Inner size of the glass box in world units (metres) from which the tank template is built.
    float innerWidth = 0.6f;   // x
    float innerDepth = 0.3f;   // z
    float innerHeight = 0.35f; // y, bottom glass to rim
    float waterHeight = 0.3f;  // y of the full water line above the bottom glass
    float glassThickness = 0.006f;

    // Asset name, for messages ("Nano").
    std::string name;

    int32_t AquariumId() const { return aquariumId; }
    int32_t WaterCapacity() const { return waterCapacity; }
    int32_t MaxDecorationsCount() const { return maxDecorationsCount; }
    int32_t MaxFishCount() const { return maxFishCount; }
    int32_t MaxPlantsCount() const { return maxPlantsCount; }
};

}  // namespace game
