/*
 * Runs one tank: its water, temperature, fish tally, dead fish list and value. Parts have to be
 * wired before Start, which sizes the tally from the spawner and looks up the collider, water
 * manager and audio source on the same object. Each frame the thermometers are given the current
 * reading, and then a tank without a working heater cools. Missing parts are skipped or read as
 * zero, so a partly wired tank still runs.
 */
#include "game/aquarium/SetCameraToPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankFish.h"
#include "game/aquarium/ThermometerManager.h"
#include "game/aquarium/WaterManager.h"
#include "game/data/AquariumPlaceableItem.h"
#include "game/data/AquariumSO.h"
#include "game/services/AudioManager.h"
#include "game/session/CameraLookAt.h"
#include "game/session/SavedValueBetweenScenes.h"
#include "game/session/TapActions.h"

namespace game {

TankController* TankController::AddTo(engine::GameObject* object) {
    return object->AddComponent<SetCameraToPosition>();
}

// Registered at construction so delayed calls and tap messages find them from the first frame.
SetCameraToPosition::SetCameraToPosition() {
    RegisterMessage("PerformWaterAndSoilHack", [this] { PerformWaterAndSoilHack(); });
    RegisterMessage("EventStart", [this] { EventStart(); });
}

void SetCameraToPosition::Start() {
    _aquariumCollider = GetComponent<engine::BoxCollider>();
    _waterManager = GetComponent<WaterManager>();
    _audioSource = GetComponent<engine::AudioSource>();

    // This zeroes the tally, so fish counted before Start are lost. Without a spawner the tally is
    // empty and each species index is refused.
    ResetFishTally(_parts.schoolController ? _parts.schoolController->SpeciesTemplateCount() : 0);

    // The tank owns the event and the listener captures the tank, so the event must not outlive
    // it.
    _afterPutSoilEvent = std::make_unique<engine::Action<>>();
    _afterPutSoilEvent->Add([this] { PutSaltEndAnimationEvent(); });

    StartAmbientSound();
}

// Each tank starts its ambient loop at a random point, so that tanks do not sound in step.
void SetCameraToPosition::StartAmbientSound() {
    if (!_audioSource || !_audioSource->clip()) return;
    // A random value of 0.25 on a 20 second clip starts the loop at 5 seconds.
    _audioSource->SetTime(engine::Random::value() * _audioSource->clip()->length());
    _audioSource->Play();
}

void SetCameraToPosition::PlayTankSound(const char* name) {
    if (AudioManager* manager = AudioManager::audioManagerInstance.get()) manager->PlaySoundOneShot(name, _audioSource.get());
}

void SetCameraToPosition::OnEnable() {
    // A tank with no look-at part leaves the camera's present override alone.
    if (!_parts.virtualCameraLookAtOverride) return;
    if (auto* cameras = CameraLookAt::Current()) cameras->SetLookAtOverride(_parts.virtualCameraLookAtOverride.get());
}

void SetCameraToPosition::OnDisable() {
    if (auto* cameras = CameraLookAt::Current()) cameras->ClearLookAtOverride();
}

void SetCameraToPosition::Update() {
    UpdateThermometerValues();
    CheckIsHeaterInAquarium();
}

// Sums afresh on each call. A tank costing 100 with fish worth 30 and one decoration of 20 gives
// 150; placed objects without a GrabItem add nothing.
float SetCameraToPosition::GetAquariumValue() const {
    float value = _parts.aquariumPlaceableItem ? _parts.aquariumPlaceableItem->itemCost : 0.0f;
    if (_parts.schoolController) value += _parts.schoolController->FishValue();
    if (_parts.isAquariumEmpty) {
        for (const auto& placed : _parts.isAquariumEmpty->decorationsList) {
            if (!placed) continue;
            if (auto* grab = placed->GetComponent<GrabItem>()) value += grab->GetItemCost();
        }
    }
    return value;
}

void SetCameraToPosition::AddDeadFish(engine::GameObject* fish) {
    // Bodies are compared by object pointer, so reporting the same fish twice keeps one entry.
    if (!fish || std::any_of(_deadFishList.begin(), _deadFishList.end(), [fish](const auto& r) { return r.get() == fish; }))
        return;
    _deadFishList.emplace_back(fish);
}

void SetCameraToPosition::RemoveDeadFish(const engine::GameObject* fish) {
    std::erase_if(_deadFishList, [fish](const engine::Ref<engine::GameObject>& r) { return r.get() == fish; });
}

void SetCameraToPosition::ResetFishTally(int speciesCount) {
    // A negative count is raised to 0 before the cast, since -1 as size_t would ask for a huge
    // list.
    _fishInAquariumList.assign(static_cast<size_t>(std::max(speciesCount, 0)), 0);
}

bool SetCameraToPosition::ValidFishId(int fishID) const {
    if (fishID >= 0 && fishID < static_cast<int>(_fishInAquariumList.size())) return true;
    engine::Log::Error(engine::Str("Invalid fish species index: ", fishID));
    return false;
}

void SetCameraToPosition::SetNewFish(int fishID) {
    if (!ValidFishId(fishID)) return;
    _fishInAquariumList[static_cast<size_t>(fishID)] += 1;
}

void SetCameraToPosition::RemoveFish(int fishID) {
    if (!ValidFishId(fishID)) return;
    int32_t& tally = _fishInAquariumList[static_cast<size_t>(fishID)];
    tally -= 1;
    // Removing from an empty species gives -1, which goes back to 0, so a later SetNewFish counts
    // from 1.
    if (tally < 0) tally = 0;
}

int SetCameraToPosition::GetNumberOfFishInAquarium(int fishID) const {
    if (fishID < 0 || fishID >= static_cast<int>(_fishInAquariumList.size())) {
        engine::Log::Error(engine::Str("Invalid fish species index: ", fishID));
        // An unknown index is logged and reads the same as a species with no fish.
        return 0;
    }
    return _fishInAquariumList[static_cast<size_t>(fishID)];
}

void SetCameraToPosition::PutSaltToAquarium() {
    // The type has to change before the check, because ChangeWaterTypeCheckFish passes this field
    // to the spawner.
    _aquariumWaterType = "S";
    ChangeWaterTypeCheckFish();
    // The flag belongs to TapActions, not to this tank, so it holds back taps until
    // PutSaltEndAnimationEvent sets it again.
    TapActions::canMakeOhterActions = false;
}

void SetCameraToPosition::PutSaltEndAnimationEvent() { TapActions::canMakeOhterActions = true; }

void SetCameraToPosition::ChangeWaterTypeCheckFish() {
    if (_parts.schoolController) _parts.schoolController->CheckFishWaterType(_aquariumWaterType);
}

// Plays the sounds of the change as well; MakeAquariumBlackwaterFromLoad sets the same flag
// silently.
void SetCameraToPosition::MakeAquariumBlackwater() {
    PlayTankSound("PickOff");
    PlayTankSound("WaterSplash");
    _isAquariumBlackwater = true;
}

void SetCameraToPosition::UpdateWaterTemperature(float time, float targetTemperature) {
    // With time 0.5 and SpeedAcceleration 2, delta is 1 degree, so water at 18 heading for 14
    // becomes 17.
    const float delta = time * static_cast<float>(SavedValueBetweenScenes::SpeedAcceleration) * TemperatureChangePerSecond;
    // A target below the coldest water acts as the coldest water, so loaded water under 14 moves
    // toward 14 at the same rate instead of jumping there (and no clamp gets crossed bounds).
    const float target = std::max(targetTemperature, MinWaterTemperature);
    // The max stops at the target: 14.3 less 1 would be 13.3, but gives 14. The next test then
    // finds no difference, so one call moves the water one way only.
    if (target < _currentTemperature) _currentTemperature = std::max(_currentTemperature - delta, target);
    if (target > _currentTemperature) _currentTemperature = std::min(_currentTemperature + delta, target);
}

float SetCameraToPosition::GetCurrentAquariumTemperature() const { return std::trunc(_currentTemperature); }

void SetCameraToPosition::UpdateThermometerValues() {
    if (!_parts.isAquariumEmpty) return;
    const int reading = static_cast<int>(GetCurrentAquariumTemperature());
    for (const auto& thermometer : _parts.isAquariumEmpty->thermometerManagerList) {
        if (thermometer) thermometer->currentTemperature = reading;
    }
}

// A tank without its IsAquariumEmpty part counts as unheated and cools. Plain frame time is passed
// because UpdateWaterTemperature applies the game speed itself. With a working heater the
// temperature is left alone here.
void SetCameraToPosition::CheckIsHeaterInAquarium() {
    const bool hasHeater = _parts.isAquariumEmpty && _parts.isAquariumEmpty->CheckAnyHeaterWorkInAquarium();
    if (!hasHeater) UpdateWaterTemperature(engine::Time::deltaTime(), MinWaterTemperature);
}

int SetCameraToPosition::GetAquariumCapacity() const {
    return _parts.aquariumDefinitionScriptableObj ? _parts.aquariumDefinitionScriptableObj->waterCapacity : 0;
}

// Without a surface mark the height is 0, which makes GetFlushHeight return 0.1.
float SetCameraToPosition::GetTopOfWaterYValue() const { return _parts.topOfWater ? _parts.topOfWater->position().y : 0.0f; }

// The name must match the one registered in the constructor, as the call is found by that string.
void SetCameraToPosition::InvokeDelayedWaterAndSoilHack() { Invoke("PerformWaterAndSoilHack", 0.01f); }

void SetCameraToPosition::PerformWaterAndSoilHack() {
    // The water manager is looked up in Start, so an earlier call does nothing, and the particles
    // do not play either.
    if (!_waterManager) return;
    _waterManager->SetValuesWaterFull();
    SetAquariumFull();
}

void SetCameraToPosition::SetAquariumFull() {
    for (const auto& particles : _parts.inAquariumParticles) {
        if (particles) particles->Play();
    }
}

std::shared_ptr<engine::Texture> SetCameraToPosition::GetNewGroundMaterial() const {
    if (!_parts.newGround) return nullptr;
    auto* soilRenderer = _parts.newGround->GetComponent<engine::MeshRenderer>();
    // Unwired soil, a missing renderer and a missing material all end in a null texture, so
    // callers must check for it.
    if (!soilRenderer || !soilRenderer->sharedMaterial()) return nullptr;
    return soilRenderer->sharedMaterial()->mainTexture();
}

void SetCameraToPosition::EventStart() { engine::Log::Warning("Event start inactive"); }

}  // namespace game
