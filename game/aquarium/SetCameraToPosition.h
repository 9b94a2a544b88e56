#pragma once
// The tank controller: one per tank object, the hub through which everything else reaches a tank.
// It holds the water type ("F"/"S"), the blackwater flag and the water temperature, keeps a
// per-species tally of the tank's fish, computes the tank's value and holds the tank's
// sub-components. It also owns the process-wide current tool action.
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
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class BoxCollider;
class ParticleSystem;
class Texture;
}  // namespace engine

namespace game {

class AquariumPlaceableItem;
class AquariumSO;
class AquariumData;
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
    // The player's tool actions. Only CleanGlass (glass cleaning) and TakeOffBackground (background
    // peeling) are consulted; the start sequence sets Empty.
    enum class Action : int32_t {
        Empty, CleanGlass, UseShovel, PutSoil, CatchFish, FeedFish, ScrewRepair, PutFish, Paint,
        PutBackground, TakeOffBackground, CleanDirtiness, BucketAction, HoseAction, soilAction,
        flashLightAction, SetNewFloor, SetNewWall, PaintBucket, PutMoss, UseHammer, PutPhUp, PutPhDown,
        SwimFins, MakePhoto, UseCrowbar, HoldPearl, HoldBigPearl, UseUpgradeCrowbar, HoldDinosaurPart,
        HoldDetector, HoldRadar, HoldRollMap, HoldAxe, HoldBlackwater, HoldTorch,
    };

    static constexpr float MinWaterTemperature = 14.0f;
    static constexpr float TemperatureChangePerSecond = 1.0f;

    // Fields in declaration order (set by the tank template unless a step sets them).
    game::AquariumPlaceableItem* aquariumPlaceableItem = nullptr;  // shared data
    game::AquariumSO* aquariumDefinitionScriptableObj = nullptr;    // shared data
    engine::Ref<engine::Transform> virtualCameraLookAtOverride;
    engine::Ref<game::IsAquariumEmpty> isAquariumEmpty;
    std::vector<engine::Ref<game::Glass>> glassList;
    engine::Ref<game::UseFishFood> useFishFood;
    engine::Ref<game::PutSoil> putSoil;
    engine::Ref<game::PutFishToAquarium> putFishToAquarium;
    engine::Ref<game::TankFish> schoolController;  // the spawner (SchoolController)
    std::string aquariumWaterType = "F";
    engine::Ref<engine::Transform> topOfWater;
    engine::Ref<engine::GameObject> newGround;
    std::vector<engine::Ref<engine::ParticleSystem>> inAquariumParticles;
    engine::Ref<engine::Transform> putSaltTransform;
    engine::Ref<game::BornFishInAquariumManager> bornFishInAquariumManager;
    std::vector<engine::Ref<engine::GameObject>> deadFishListForLoad;
    float surfaceItemValueChange = 0.0f;
    engine::Ref<engine::BoxCollider> aquariumCollider;
    bool isAquariumBlackwater = false;
    std::vector<engine::Ref<engine::GameObject>> deadFishList;
    // Fish per species index (the index of the species template in the spawner), never negative.
    std::vector<int32_t> fishInAquariumList;
    // Created at start with PutSaltEndAnimationEvent as its listener; the end of the salting
    // animation raises it.
    std::unique_ptr<engine::Action<>> afterPutSoilEvent;
    static Action currentAction;
    float _currentTemperature = 18.0f;
    engine::Ref<game::WaterManager> waterManager;
    engine::Ref<engine::AudioSource> audioSource;

    // Properties.
    game::AquariumSO* AquariumSO() const { return aquariumDefinitionScriptableObj; }
    game::IsAquariumEmpty* IsAquariumEmpty() const { return isAquariumEmpty.get(); }
    game::UseFishFood* UseFishFood() const { return useFishFood.get(); }
    game::PutFishToAquarium* PutFishToAquarium() const { return putFishToAquarium.get(); }
    engine::BoxCollider* AquariumCollider() const { return aquariumCollider.get(); }

    SetCameraToPosition();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Tank value: the tank's own cost + every fish's cost + every placed object's cost. Not cached.
    float GetAquariumValue() const;
    void SetNewFish(int fishID);
    // Never leaves a negative tally.
    void RemoveFish(int fishID);
    int GetNumberOfFishInAquarium(int fishID) const;
    const std::string& GetAquariumWaterType() const { return aquariumWaterType; }

    // One-way: the tank becomes salt water, every fish's water type is checked and tap actions stay
    // blocked until the end of the salting animation raises afterPutSoilEvent.
    void PutSaltToAquarium();
    void PutSaltEndAnimationEvent();
    void ChangeWaterTypeCheckFish();
    void MakeAquariumBlackwater();
    void MakeAquariumBlackwaterFromLoad() { isAquariumBlackwater = true; }

    // Moves the temperature toward the target by time × SpeedAcceleration degrees, never past it and
    // never under 14.
    void UpdateWaterTemperature(float time, float targetTemperature);
    // Truncated toward zero (18.9 gives 18).
    float GetCurrentAquariumTemperature() const;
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

    // The spawner and the feeding mover are creatures-area types, typed where those types are known.
    template <typename S = SchoolController>
    S* GetSchoolController() const {
        return static_cast<S*>(schoolController.get());
    }
    game::BornFishInAquariumManager* GetBornFishInAquariumScript() const { return bornFishInAquariumManager.get(); }
    game::WaterManager* GetWaterManagerScript() const { return waterManager.get(); }
    template <typename M = MoveFish>
    M* GetMoveFish() const {
        return GetComponent<M>();
    }
    // Main texture of the soil body's material (the soil material number is looked up from it).
    std::shared_ptr<engine::Texture> GetNewGroundMaterial() const;

    // ---- saving, loading and the offline catch-up ----
    // Declared here because they belong to the tank; their bodies come with the save work
    // (game/persistence), in a file of their own. Nothing calls them yet.
    void SaveThisAquarium();
    std::vector<bool> GetListIsFishActive() const;
    void LoadAquarium(const game::AquariumData& aquariumData, engine::DateTime saveTime);
    engine::Routine WaitFrameAndLoadFishPlace(const game::AquariumData& aquariumData, int fishSpawnCounter);
    engine::Routine SimulateOfflineProgression(engine::DateTime saveTime, float maxLoopsBetweenUIRefresh);
    engine::Routine PerformDelayedSave();

private:
    bool ValidFishId(int fishID) const;
    void StartAmbientSound();
    // A named one-shot on the tank's own source (through the audio manager).
    void PlayTankSound(const char* name);
};

}  // namespace game
