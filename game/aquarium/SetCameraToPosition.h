#pragma once
// The tank controller: one per tank object, the hub through which everything else reaches a tank.
// It holds the water type ("F"/"S"), the blackwater flag and the water temperature, keeps a
// per-species tally of the tank's fish, computes the tank's value and holds the tank's
// sub-components. The tank template wires its parts in once (Wire); saving and loading a tank live in
// persistence (TankSaver).
//
// Temperature: every frame the thermometers get the truncated temperature, and a tank with no heater
// drifts toward MinWaterTemperature (14) at 1 degree per game second; a switched-on heater drives it
// toward its setting through UpdateWaterTemperature. It never overshoots and never goes below 14.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/session/ToolAction.h"

namespace engine {
class AudioSource;
class BoxCollider;
class ParticleSystem;
class Texture;
}  // namespace engine

namespace game {

class AquariumPlaceableItem;
class AquariumSO;
class BornFishInAquariumManager;
class Glass;
class IsAquariumEmpty;
class MoveFish;
class PutFishToAquarium;
class PutSoil;
class SchoolController;
class TankFish;
class UseFishFood;
class WaterManager;

class SetCameraToPosition : public engine::Component {
public:
    using Action = ToolAction;
    // The process-wide current tool action.
    static inline Action& currentAction = CurrentToolAction::current;

    static constexpr float MinWaterTemperature = 14.0f;
    static constexpr float TemperatureChangePerSecond = 1.0f;

    // What the tank template wires in once: the tank's catalogue data, its sub-components and the
    // marks of the tank object.
    struct Parts {
        game::AquariumPlaceableItem* aquariumPlaceableItem = nullptr;  // shared data
        game::AquariumSO* aquariumDefinitionScriptableObj = nullptr;    // shared data
        engine::Ref<engine::Transform> virtualCameraLookAtOverride;
        engine::Ref<game::IsAquariumEmpty> isAquariumEmpty;
        std::vector<engine::Ref<game::Glass>> glassList;
        engine::Ref<game::UseFishFood> useFishFood;
        engine::Ref<game::PutSoil> putSoil;
        engine::Ref<game::PutFishToAquarium> putFishToAquarium;
        engine::Ref<game::TankFish> schoolController;  // the spawner (SchoolController)
        engine::Ref<engine::Transform> topOfWater;
        engine::Ref<engine::GameObject> newGround;
        std::vector<engine::Ref<engine::ParticleSystem>> inAquariumParticles;
        engine::Ref<engine::Transform> putSaltTransform;
        engine::Ref<game::BornFishInAquariumManager> bornFishInAquariumManager;
        float surfaceItemValueChange = 0.0f;
    };

    SetCameraToPosition();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- wiring ----
    void Wire(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }
    game::AquariumPlaceableItem* GetAquariumPlaceableItem() const { return _parts.aquariumPlaceableItem; }
    game::AquariumSO* AquariumSO() const { return _parts.aquariumDefinitionScriptableObj; }
    game::IsAquariumEmpty* IsAquariumEmpty() const { return _parts.isAquariumEmpty.get(); }
    game::UseFishFood* UseFishFood() const { return _parts.useFishFood.get(); }
    game::PutFishToAquarium* PutFishToAquarium() const { return _parts.putFishToAquarium.get(); }
    game::PutSoil* GetPutSoil() const { return _parts.putSoil.get(); }
    engine::GameObject* GetNewGround() const { return _parts.newGround.get(); }
    engine::Transform* GetTopOfWater() const { return _parts.topOfWater.get(); }
    // Taken from the tank object when the tank starts.
    engine::BoxCollider* AquariumCollider() const { return _aquariumCollider.get(); }
    engine::AudioSource* GetAudioSource() const { return _audioSource.get(); }
    // The tank's fish, as this area knows them.
    game::TankFish* GetTankFish() const { return _parts.schoolController.get(); }
    // The spawner and the feeding mover are creatures-area types, typed where those types are known.
    template <typename S = SchoolController>
    S* GetSchoolController() const {
        return static_cast<S*>(_parts.schoolController.get());
    }
    game::BornFishInAquariumManager* GetBornFishInAquariumScript() const { return _parts.bornFishInAquariumManager.get(); }
    game::WaterManager* GetWaterManagerScript() const { return _waterManager.get(); }
    template <typename M = MoveFish>
    M* GetMoveFish() const {
        return GetComponent<M>();
    }
    // Main texture of the soil body's material (the soil material number is looked up from it).
    std::shared_ptr<engine::Texture> GetNewGroundMaterial() const;

    // ---- fish ----
    // Tank value: the tank's own cost + every fish's cost + every placed object's cost. Not cached.
    float GetAquariumValue() const;
    void SetNewFish(int fishID);
    // Never leaves a negative tally.
    void RemoveFish(int fishID);
    int GetNumberOfFishInAquarium(int fishID) const;
    // Fish per species index (the index of the species template in the spawner), never negative.
    const std::vector<int32_t>& FishInAquariumList() const { return _fishInAquariumList; }
    // One zero per species.
    void ResetFishTally(int speciesCount);
    // Dead fish bodies left in the tank, and the fish a load placed, in load order (the save keeps
    // whether each of those is still in the tank).
    const std::vector<engine::Ref<engine::GameObject>>& DeadFishList() const { return _deadFishList; }
    // A body is listed once.
    void AddDeadFish(engine::GameObject* fish);
    void RemoveDeadFish(const engine::GameObject* fish);
    const std::vector<engine::Ref<engine::GameObject>>& DeadFishListForLoad() const { return _deadFishListForLoad; }
    void AddFishForLoad(engine::GameObject* fish) { _deadFishListForLoad.emplace_back(fish); }
    void ClearFishForLoad() { _deadFishListForLoad.clear(); }

    // ---- water ----
    const std::string& GetAquariumWaterType() const { return _aquariumWaterType; }
    // A loaded tank takes the saved water type as it is.
    void RestoreWaterType(std::string waterType) { _aquariumWaterType = std::move(waterType); }
    // One-way: the tank becomes salt water, every fish's water type is checked and tap actions stay
    // blocked until the end of the salting animation raises AfterPutSoilEvent().
    void PutSaltToAquarium();
    void PutSaltEndAnimationEvent();
    // Created at start with PutSaltEndAnimationEvent as its listener; nullptr before the tank starts.
    engine::Action<>* AfterPutSoilEvent() const { return _afterPutSoilEvent.get(); }
    void ChangeWaterTypeCheckFish();
    bool IsAquariumBlackwater() const { return _isAquariumBlackwater; }
    void MakeAquariumBlackwater();
    void MakeAquariumBlackwaterFromLoad() { _isAquariumBlackwater = true; }

    // Moves the temperature toward the target by time × SpeedAcceleration degrees, never past it and
    // never under 14.
    void UpdateWaterTemperature(float time, float targetTemperature);
    // Truncated toward zero (18.9 gives 18).
    float GetCurrentAquariumTemperature() const;
    // The exact temperature, and setting it (a load, a test scene) without the drift rule.
    float CurrentTemperature() const { return _currentTemperature; }
    void SetCurrentTemperature(float temperature) { _currentTemperature = temperature; }
    void UpdateThermometerValues();
    // With no heater in the tank, drifts toward 14.
    void CheckIsHeaterInAquarium();

    int GetAquariumCapacity() const;
    float GetTopOfWaterYValue() const;
    // Where new fish are released: 0.1 above the water surface.
    float GetFlushHeight() const { return GetTopOfWaterYValue() + 0.1f; }
    void InvokeDelayedWaterAndSoilHack();
    void PerformWaterAndSoilHack();
    void SetAquariumFull();
    // Receiver of the tap message "EventStart"; a tank does nothing with it.
    void EventStart();

private:
    bool ValidFishId(int fishID) const;
    void StartAmbientSound();
    // A named one-shot on the tank's own source (through the audio manager).
    void PlayTankSound(const char* name);

    Parts _parts;
    std::string _aquariumWaterType = "F";
    bool _isAquariumBlackwater = false;
    float _currentTemperature = 18.0f;
    std::vector<int32_t> _fishInAquariumList;
    std::vector<engine::Ref<engine::GameObject>> _deadFishList;
    std::vector<engine::Ref<engine::GameObject>> _deadFishListForLoad;
    std::unique_ptr<engine::Action<>> _afterPutSoilEvent;
    engine::Ref<engine::BoxCollider> _aquariumCollider;
    engine::Ref<game::WaterManager> _waterManager;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace game
