#include "game/creatures/SchoolController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/CatchFish.h"
#include "game/creatures/SchoolChild.h"
#include "game/data/FishScriptable.h"
#include "game/session/HudRefresh.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

void SchoolController::Update() {
    const float dt = engine::Time::deltaTime();
    _newDelta = _updateDivisor > 1 ? dt * static_cast<float>(_updateDivisor) : dt;
    UpdateFishAmount();
    // What the life step reads of the tank is the same for every fish of this frame.
    const FishTankFacts tank = FishTankFacts::Of(setCameraToPosition.get());
    const int speedFactor = SavedValueBetweenScenes::SpeedAcceleration;
    // Index walk on purpose: a fish may leave the list during its own update.
    for (size_t i = 0; i < _roamers.size(); ++i) {
        SchoolChild* fish = _roamers[i].get();
        if (fish && fish->gameObject()->activeInHierarchy()) fish->PerformUpdate(_newDelta, dt, speedFactor, tank);
    }
}

void SchoolController::UpdateFishAmount() {
    int count = FishCount();
    if (_childAmount >= 0 && _childAmount < count) {
        RemoveFish();
        HudRefresh::Request();
    } else if (_childAmount > count) {
        AddFish();
        HudRefresh::Request();
    }
}

SchoolChild* SchoolController::IncreaseFishAmount() {
    SchoolChild* added = nullptr;
    if (_childAmount > FishCount()) added = AddFish();
    HudRefresh::Request();
    return added;
}

SchoolChild* SchoolController::AddFish() {
    if (addFishID < 0 || addFishID >= SpeciesTemplateCount()) {
        engine::Log::Error(engine::Str("Fish spawner has no template for species ", addFishID));
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    {
        // The fish comes to life where its school is, not at the room's origin, so its body and
        // trigger join the physics world inside its own tank (its start place is drawn below).
        engine::BuildScope build;
        go = engine::Runtime::Get().Instantiate(fishTemplates[static_cast<size_t>(addFishID)]);
        if (go) go->transform()->SetPosition(transform()->position());
    }
    SchoolChild* fish = go ? go->GetComponent<SchoolChild>() : nullptr;
    if (!fish) {
        engine::Log::Error(engine::Str("Fish template ", fishTemplates[static_cast<size_t>(addFishID)],
                                       " did not give a fish"));
        if (go) engine::Destroy(go);
        return nullptr;
    }
    if (setCameraToPosition) setCameraToPosition->SetNewFish(addFishID);
    fish->SetSpawner(this);
    _roamers.emplace_back(fish);
    go->transform()->SetParent(transform(), true);
    RecomputeTankValue();
    // The fish is updated in this very frame, before its own Start: give it its waypoint, speed and
    // start position now that it knows its spawner.
    fish->Initialize();
    return fish;
}

void SchoolController::RemoveFish() {
    if (_roamers.empty()) return;
    engine::Ref<SchoolChild> last = _roamers.back();
    _roamers.pop_back();
    if (SchoolChild* fish = last.get()) engine::Destroy(fish->gameObject());
    RecomputeTankValue();
}

void SchoolController::RemoveFish(SchoolChild* fish) {
    if (!fish) return;
    if (setCameraToPosition) setCameraToPosition->RemoveFish(fish->fishID);
    size_t before = _roamers.size();
    auto it = std::find_if(_roamers.begin(), _roamers.end(),
                           [&](const engine::Ref<SchoolChild>& r) { return r.get() == fish; });
    if (it != _roamers.end()) _roamers.erase(it);
    if (_roamers.size() < before) _childAmount -= 1;
    RecomputeTankValue();
}

std::vector<SchoolChild*> SchoolController::Fish() const {
    std::vector<SchoolChild*> out;
    out.reserve(_roamers.size());
    for (const auto& r : _roamers)
        if (SchoolChild* f = r.get()) out.push_back(f);
    return out;
}

float SchoolController::FishValue() const {
    float value = 0.0f;
    for (SchoolChild* fish : Fish()) value += static_cast<float>(fish->GetFishCost());
    return value;
}

void SchoolController::CheckFishWaterType(const std::string& waterType) {
    for (SchoolChild* fish : Fish()) {
        if (fish->GetFishWaterType() == waterType) {
            fish->GetCatchFish().StopKillFishInAquarium();
        } else if (SchoolChild::CanDie()) {
            const int secondsToDie = fish->fishSetup ? fish->fishSetup->SecondsToDie() : 0;
            fish->GetCatchFish().StartWaitAndKillInAquarium("BadWaterDieReason", secondsToDie);
        }
    }
}

void SchoolController::RecomputeTankValue() {
    // The value is computed on demand; asking here keeps the tank's bookkeeping in step.
    if (setCameraToPosition) setCameraToPosition->GetAquariumValue();
}

}  // namespace game
