#pragma once
// One fish of a tank: its life (hunger, satisfaction, growth, the death countdown, death and
// revival, worth) and its swimming (waypoints inside the spawner's box, five-ray avoidance,
// braking, a pitch limit and an escape when stuck). The tank's spawner (SchoolController) owns the
// list of fish and calls PerformUpdate on each of them every frame; the offline catch-up calls
// UpdateFishCondition directly with steps of at most one second.
//
// Life step, UpdateFishCondition(timeSpent, offline), with t = SpeedAcceleration × timeSpent:
//   1. satisfaction (a dying fish gains nothing)      5. death switch off: cancel the countdown
//   2. info bubble (not offline)                      6. size from the current level
//   3. hunger falls by maxHunger × rate per hour      7. the countdown runs; may kill the fish now
//   4. countdown starts (reasons hunger, temperature, oxygen; the last that holds is stored) or,
//      when no fatal condition holds, is cancelled
// The breeding flag of the tank is set between 6 and 7 for a species in good condition with two
// or more fish in the tank (nothing reads it).
//
// Swimming uses plain frame time (the spawner's _newDelta); the life step is multiplied by the
// game-speed factor. A fish without a spawner (the thrown fish, the shop's bag model) keeps still.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/creatures/CatchFish.h"
#include "game/creatures/InfoBubbleFlags.h"
#include "game/creatures/SatisfactionModule.h"

namespace engine {
class Animation;
class AudioSource;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class FishScriptable;
class InfoBubblesCanvas;
class IsAquariumEmpty;
class SchoolController;
class SetCameraToPosition;

class SchoolChild : public engine::Component {
public:
    static constexpr float FishDieFoodLvl = 0.0f;
    static constexpr float InfoBubbleUpdateDelay = 1.0f;
    // Consecutive blocked updates after which a fish escapes.
    static constexpr int StuckUpdatesBeforeEscape = 80;
    static constexpr float EscapeSeconds = 3.0f;
    static constexpr float EscapeDamping = 2.5f;
    static constexpr float MaxPitch = 50.0f;

    SchoolChild();
    ~SchoolChild() override;

    // ---- life fields, in declaration order ----
    float FishHungerLvl = 0.0f;
    std::string fishWaterType = "F";             // authored on the template
    int32_t fishID = 0;                          // species number = template index in the spawner
    const game::FishScriptable* fishSetup = nullptr;  // species record (shared data)
    engine::Ref<engine::AudioSource> audioSource;
    bool _wasInitialized = false;
    engine::Ref<game::InfoBubblesCanvas> _infoBubblesCanvas;
    engine::DateTime _nextInfoBubbleUpdate = engine::DateTime::MinValue();
    // The fish template carries these for the predator routine (never started by the game).
    bool canBeAttacked = true;
    int32_t predatorLevel = 0;
    // Birth delay: 130 s until the start copies the species' bornNewFishTime.
    float BornTime = 130.0f;
    // Particle template played where a predator catches its prey.
    std::string attackParticleEffect;

    // ---- movement state, in declaration order ----
    engine::Vector3 _wayPoint{};
    float _speed = 0.0f;
    float _stuckCounter = 0.0f;
    float _damping = 0.0f;
    engine::Ref<engine::Transform> _model;  // child "Model", carries the animation
    float _targetSpeed = 0.0f;
    float _rotateCounterR = 0.0f;
    float _rotateCounterL = 0.0f;
    engine::Ref<engine::Transform> _scanner;
    float dampingHelpValue = 0.0f;
    engine::Ref<engine::Transform> _cacheTransform;
    engine::Ref<engine::Animation> _legacyAnim;
    int32_t directionSwapper = -1;
    bool isCollisionActive = true;
    int32_t rotationBugCounter = 0;
    int32_t pendingEscapeTimers = 0;
    int32_t framesAvoidCounter = 0;
    bool isAvoidHited = false;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerExit(engine::Collider* other) override;

    // Immediate one-time set-up for fish the game creates itself (spawner, loader): the creation
    // steps without the bubble, then the start steps. Nothing when already initialised.
    void Initialize();

    // Every frame, from the spawner: the four movement steps for a living fish, then the life step.
    void PerformUpdate();
    void UpdateFishCondition(float timeSpent, bool isOfflineSimulation);
    game::SatisfactionModule::SatisfactionSources PrepareSatisfactionSourcesData() const;
    bool IsDyingConditionsMet() const;
    bool IsInGoodCondition() const;
    std::string GetDeathReason() const;
    // Starts the countdown with the species' secondsToDie, only while fish may die.
    void StartKillFish(const std::string& reasonToLocalise);

    // ---- properties ----
    game::SatisfactionModule& SatisfactionModule() { return _satisfactionModule; }
    const game::SatisfactionModule& SatisfactionModule() const { return _satisfactionModule; }
    // maxHunger of the current level's row (0 without a species or row).
    float MaxFishHungerLvl() const;
    bool IsDying() const { return _catchFish.IsDying(); }
    // The death switch: the preference "FishParametersTracked" is 1 (default 1).
    static bool CanDie();
    game::SetCameraToPosition* MyAquarium() const;
    game::IsAquariumEmpty* CurrentIsAquariumEmpty() const;
    int32_t FishID() const;
    game::CatchFish& CatchFish() { return _catchFish; }
    const game::CatchFish& CatchFish() const { return _catchFish; }
    game::SchoolController* Spawner() const { return _spawner.get(); }
    void SetSpawner(game::SchoolController* spawner);

    int32_t GetIdNumber() const { return fishID; }
    const std::string& GetFishWaterType() const { return fishWaterType; }
    game::CatchFish& GetCatchFish() { return _catchFish; }
    bool CheckFishCanDie() const { return CanDie(); }

    // ---- hunger ----
    float GetMissingFood() const { return MaxFishHungerLvl() - FishHungerLvl; }
    // Bounded by the fixed 100; the next life step brings it back to the capacity.
    void AddSomeFood(float addedAmount);
    void SetHungerLvl(float value) { FishHungerLvl = value; }

    // ---- growth and worth ----
    void GrowFish();
    // Sets and returns the level-1 size (the fish shown in the shop's bag).
    engine::Vector3 GetAndSetStartCurrentFishSize();
    // 0 for a dead fish, else the level's worth rounded half to even.
    int32_t GetFishCost() const;
    // Opens the inspector on this fish (the bubble's click action).
    void PerformItemInspect();
    // Leaves the tank's dead-fish list and, while enabled, the spawner. The caller destroys it.
    void RemoveFishFromSchool();
    // What the info bubble would show now (the bubble counts differ from the satisfaction ones).
    InfoBubbleFlags GetInfoBubbleFlags() const;
    void UpdateInfoBubble();

    // ---- swimming ----
    void CheckForDistanceToWaypoint();
    void RotationBasedOnWaypointOrAvoidance();
    void ForwardMovement();
    void SetAnimationSpeed();
    // True when a probe hit something this frame.
    bool Avoidance();
    void Wander(float delay);
    void SetRandomWaypoint();
    engine::Vector3 GetRandomWaypoint() const;
    // Sets the waypoint and a new random turn direction (fish mover, stocking).
    void SetNewWaypoint(const engine::Vector3& position);
    void GetStartPos();
    void SetNewLocalPosition(const engine::Vector3& localPosition);
    // Every clip's speed; the animation runs exactly when the speed is above 0.
    void SetAnimationSpeed(float speed);
    void SetAnimationEnabled(bool enabled);
    void SetFishSwimToPositionWhenStuck();
    // The fish's own sound: stopped at death, played again at revival.
    void SetFishSoundPlaying(bool playing);
    // Back on its belly (the model turns onto its side while dead).
    void UprightModel();
    static float ClampAngle(float angle, float min, float max);

    // ---- routines nothing in the game starts ----
    // Waits BornTime, then has the spawner add one fish of this species at this fish's pose.
    engine::Routine BornNewFish();
    // Level 10 hunts the first fish of another species that may be attacked; level 5 only while
    // hungry (food below 20) and only smaller prey. Eats it once within 0.04.
    engine::Routine HuntForPrey();
    static constexpr float PreyCatchDistance = 0.04f;

private:
    void CreationSteps();
    void CacheAudioSource();
    void StartSteps();
    void PrepareMovementState();
    void RandomiseClipTimes();
    void SetBreedingFlag();
    // Holds a dead fish under the water surface (it drifts up and would otherwise leave the tank).
    void KeepDeadFishInWater();
    float TankTemperature() const;
    bool TemperatureOutOfRange() const;
    bool AnyFilterWorks() const;
    int SpeciesCountInTank() const;
    engine::Routine EscapeTimer();
    SchoolChild* FindPrey() const;
    void EatPrey(SchoolChild* prey);
    // The part of a forward step the fish may swim (the whole step while probing).
    float AllowedStep(float step) const;
    float BodyHalfLength() const;

    game::SatisfactionModule _satisfactionModule;
    game::CatchFish _catchFish;
    engine::Ref<game::SchoolController> _spawner;
};

}  // namespace game
