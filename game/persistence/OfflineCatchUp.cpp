#include "game/persistence/OfflineCatchUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/SetCameraToPosition.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

OfflineCatchUp::OfflineCatchUp(SetCameraToPosition& tank, double seconds)
    : tank_(&tank), secondsLeft_(std::max(0.0, seconds)), totalSeconds_(secondsLeft_) {
    targetTemperature_ = SetCameraToPosition::MinWaterTemperature;
    IsAquariumEmpty* contents = tank.IsAquariumEmpty();
    if (contents && contents->CheckAnyHeaterWorkInAquarium()) {
        const std::vector<engine::GameObject*> heaters = contents->GetHeaterObjects();
        if (!heaters.empty())
            if (auto* heater = heaters.front()->GetComponent<HeaterManager>())
                targetTemperature_ = static_cast<float>(heater->currentHeaterTemperature);
    }
    if (contents)
        for (PlantManager* p : contents->GetPlants()) plants_.emplace_back(p);
}

long OfflineCatchUp::Run(long steps) {
    long ran = 0;
    while (ran < steps && !Done() && tank_) {
        Step();
        ++ran;
    }
    return ran;
}

float OfflineCatchUp::Progress() const {
    return totalSeconds_ > 0.0 ? static_cast<float>((totalSeconds_ - secondsLeft_) / totalSeconds_) : 1.0f;
}

void OfflineCatchUp::Step() {
    SetCameraToPosition& tank = *tank_;
    const float step = static_cast<float>(std::min(secondsLeft_, 1.0));
    secondsLeft_ = std::max(secondsLeft_ - 1.0, 0.0);

    const int speedFactor = SavedValueBetweenScenes::SpeedAcceleration;
    tank.UpdateWaterTemperature(step, targetTemperature_);
    if (SchoolController* spawner = tank.GetSchoolController()) {
        // The same life step as the frame's, with the tank as it is after this second's water.
        const FishTankFacts facts = FishTankFacts::Of(&tank);
        for (size_t i = 0; i < spawner->_roamers.size(); ++i)
            if (SchoolChild* fish = spawner->_roamers[i].get()) fish->UpdateFishCondition(step, true, speedFactor, facts);
    }
    for (const engine::Ref<PlantManager>& plant : plants_)
        if (plant) plant->PerformSimulation(step, true, speedFactor);
}

}  // namespace game
