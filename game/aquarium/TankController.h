#pragma once
// What the rest of the game sees of a tank: its catalogue data and parts, its fish tally, its water
// and its temperature, and the operations that change them. The tank controller component
// (SetCameraToPosition) implements it; code that only reads or steers a tank includes this header,
// so a change inside the controller rebuilds the controller and what builds it, not every user of a
// tank.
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

class TankController : public engine::Component {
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

    // Adds the tank controller component to an object (for builders that only know this interface).
    static TankController* AddTo(engine::GameObject* object);

    // ---- parts ----
    // The tank template wires the parts in once, when it builds the tank.
    virtual void Wire(Parts parts) = 0;
    virtual const Parts& GetParts() const = 0;
    game::AquariumPlaceableItem* GetAquariumPlaceableItem() const { return GetParts().aquariumPlaceableItem; }
    game::AquariumSO* AquariumSO() const { return GetParts().aquariumDefinitionScriptableObj; }
    game::IsAquariumEmpty* IsAquariumEmpty() const { return GetParts().isAquariumEmpty.get(); }
    game::UseFishFood* UseFishFood() const { return GetParts().useFishFood.get(); }
    game::PutFishToAquarium* PutFishToAquarium() const { return GetParts().putFishToAquarium.get(); }
    game::PutSoil* GetPutSoil() const { return GetParts().putSoil.get(); }
    engine::GameObject* GetNewGround() const { return GetParts().newGround.get(); }
    engine::Transform* GetTopOfWater() const { return GetParts().topOfWater.get(); }
    game::BornFishInAquariumManager* GetBornFishInAquariumScript() const {
        return GetParts().bornFishInAquariumManager.get();
    }
    // The tank's fish, as this area knows them.
    game::TankFish* GetTankFish() const { return GetParts().schoolController.get(); }
    // The spawner and the feeding mover are creatures-area types, typed where those types are known.
    template <typename S = SchoolController>
    S* GetSchoolController() const {
        return static_cast<S*>(GetTankFish());
    }
    template <typename M = MoveFish>
    M* GetMoveFish() const {
        return GetComponent<M>();
    }
    // Taken from the tank object when the tank starts.
    virtual engine::BoxCollider* AquariumCollider() const = 0;
    virtual engine::AudioSource* GetAudioSource() const = 0;
    virtual game::WaterManager* GetWaterManagerScript() const = 0;
    // Main texture of the soil body's material (the soil material number is looked up from it).
    virtual std::shared_ptr<engine::Texture> GetNewGroundMaterial() const = 0;

    // ---- fish ----
    // Tank value: the tank's own cost + every fish's cost + every placed object's cost. Not cached.
    virtual float GetAquariumValue() const = 0;
    virtual void SetNewFish(int fishID) = 0;
    // Never leaves a negative tally.
    virtual void RemoveFish(int fishID) = 0;
    virtual int GetNumberOfFishInAquarium(int fishID) const = 0;
    // Fish per species index (the index of the species template in the spawner), never negative.
    virtual const std::vector<int32_t>& FishInAquariumList() const = 0;
    // One zero per species.
    virtual void ResetFishTally(int speciesCount) = 0;
    // Dead fish bodies left in the tank, and the fish a load placed, in load order (the save keeps
    // whether each of those is still in the tank).
    virtual const std::vector<engine::Ref<engine::GameObject>>& DeadFishList() const = 0;
    // A body is listed once.
    virtual void AddDeadFish(engine::GameObject* fish) = 0;
    virtual void RemoveDeadFish(const engine::GameObject* fish) = 0;
    virtual const std::vector<engine::Ref<engine::GameObject>>& DeadFishListForLoad() const = 0;
    virtual void AddFishForLoad(engine::GameObject* fish) = 0;
    virtual void ClearFishForLoad() = 0;

    // ---- water ----
    virtual const std::string& GetAquariumWaterType() const = 0;
    // A loaded tank takes the saved water type as it is.
    virtual void RestoreWaterType(std::string waterType) = 0;
    // One-way: the tank becomes salt water, every fish's water type is checked and tap actions stay
    // blocked until the end of the salting animation raises AfterPutSoilEvent().
    virtual void PutSaltToAquarium() = 0;
    virtual void PutSaltEndAnimationEvent() = 0;
    // Created at start with PutSaltEndAnimationEvent as its listener; nullptr before the tank starts.
    virtual engine::Action<>* AfterPutSoilEvent() const = 0;
    virtual void ChangeWaterTypeCheckFish() = 0;
    virtual bool IsAquariumBlackwater() const = 0;
    virtual void MakeAquariumBlackwater() = 0;
    virtual void MakeAquariumBlackwaterFromLoad() = 0;

    // Moves the temperature toward the target by time × SpeedAcceleration degrees, never past it and
    // never under 14.
    virtual void UpdateWaterTemperature(float time, float targetTemperature) = 0;
    // Truncated toward zero (18.9 gives 18).
    virtual float GetCurrentAquariumTemperature() const = 0;
    // The exact temperature, and setting it (a load, a test scene) without the drift rule.
    virtual float CurrentTemperature() const = 0;
    virtual void SetCurrentTemperature(float temperature) = 0;
    virtual void UpdateThermometerValues() = 0;
    // With no heater in the tank, drifts toward 14.
    virtual void CheckIsHeaterInAquarium() = 0;

    virtual int GetAquariumCapacity() const = 0;
    virtual float GetTopOfWaterYValue() const = 0;
    // Where new fish are released: 0.1 above the water surface.
    float GetFlushHeight() const { return GetTopOfWaterYValue() + 0.1f; }
    virtual void InvokeDelayedWaterAndSoilHack() = 0;
    virtual void PerformWaterAndSoilHack() = 0;
    virtual void SetAquariumFull() = 0;
    // Receiver of the tap message "EventStart"; a tank does nothing with it.
    virtual void EventStart() = 0;
};

}  // namespace game
