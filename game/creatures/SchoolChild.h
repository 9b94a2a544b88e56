#pragma once
// One fish of a tank. Its life is one step over its inputs (FishLife.h: time, speed factor and what
// it reads of the tank); its swimming is a FishSwimmer given the frame's movement step. This
// component ties the two to the scene: it gathers the inputs, applies what a step changes in the
// scene (size, breeding flag, the dead body) and answers the questions other parts ask a fish.
//
// The tank's spawner (SchoolController) owns the list of fish and calls PerformUpdate on each of
// them every frame with the frame's times and the tank's facts, taken once for all its fish; the
// offline catch-up calls UpdateFishCondition with steps of at most one second. A fish without a
// spawner (the thrown fish, the shop's bag model) keeps still.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/creatures/CatchFish.h"
#include "game/creatures/FishLife.h"
#include "game/creatures/FishSwimmer.h"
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
class TankController;

class SchoolChild : public engine::Component {
public:
    static constexpr float FishDieFoodLvl = 0.0f;
    static constexpr float InfoBubbleUpdateDelay = 1.0f;
    // A creature with less time than this to live shows an urgent bubble (seconds of play).
    static constexpr float UrgentSeconds = 3600.0f;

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
    // Earliest next bubble refresh, on the real-time clock of play (unscaled seconds; below 0: none
    // yet). Not the UTC date: a clock set back by the player would hold the bubble still for as long.
    float _nextInfoBubbleUpdate = -1.0f;
    // The fish template carries these for the predator routine (never started by the game).
    bool canBeAttacked = true;
    int32_t predatorLevel = 0;
    // Birth delay: 130 s until the start copies the species' bornNewFishTime.
    float BornTime = 130.0f;
    // Particle template played where a predator catches its prey.
    std::string attackParticleEffect;

    engine::Ref<engine::Transform> _cacheTransform;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    // Takes its bubble canvas with it.
    void OnDestroy() override;
    void OnTriggerExit(engine::Collider* other) override;

    // Immediate one-time set-up for fish the game creates itself (spawner, loader): the creation
    // steps without the bubble, then the start steps. Nothing when already initialised.
    void Initialize();

    // Every frame, from the spawner: a living fish swims `swimTime` (the spawner's movement step),
    // then the life step runs over `frameTime` with the tank's facts of this frame.
    void PerformUpdate(float swimTime, float frameTime, int speedFactor, const FishTankFacts& tank);
    // The life step with the game-speed factor and the tank as they are now.
    void UpdateFishCondition(float timeSpent, bool isOfflineSimulation);
    // The life step over given inputs; the frame and the offline catch-up both come here.
    void UpdateFishCondition(float timeSpent, bool isOfflineSimulation, int speedFactor, const FishTankFacts& tank);
    // What this fish's life step reads and changes.
    FishLifeState LifeState();
    game::SatisfactionModule::SatisfactionSources PrepareSatisfactionSourcesData() const;
    bool IsDyingConditionsMet() const;
    bool IsInGoodCondition() const;
    std::string_view GetDeathReason() const;
    // Starts the countdown with the species' secondsToDie, only while fish may die.
    void StartKillFish(std::string_view reasonToLocalise);

    // ---- properties ----
    game::SatisfactionModule& SatisfactionModule() { return _satisfactionModule; }
    const game::SatisfactionModule& SatisfactionModule() const { return _satisfactionModule; }
    // maxHunger of the current level's row (0 without a species or row).
    float MaxFishHungerLvl() const;
    bool IsDying() const { return _catchFish.IsDying(); }
    // The death switch: the preference "FishParametersTracked" is 1 (default 1).
    static bool CanDie();
    game::TankController* MyAquarium() const;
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
    // The same with the row of the fish's level already found.
    void GrowFish(const LevelUpData* row);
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
    // Refreshes the bubble (at most once a second): the flags, plus the urgent look while the fish
    // has less than UrgentSeconds to live.
    void UpdateInfoBubble();
    // Seconds of play until the fish dies if nothing changes (FishLife::SecondsToDeath at the game
    // speed now); none while it is not on its way to death.
    std::optional<float> SecondsToDeath() const;
    game::InfoBubblesCanvas* InfoBubble() const { return _infoBubblesCanvas.get(); }

    // ---- swimming ----
    game::FishSwimmer& Swimmer() { return _swimmer; }
    const game::FishSwimmer& Swimmer() const { return _swimmer; }
    // Sets the waypoint and a new random turn direction (fish mover, stocking).
    void SetNewWaypoint(const engine::Vector3& position) { _swimmer.SetNewWaypoint(position); }
    void SetRandomWaypoint() { _swimmer.SetRandomWaypoint(); }
    void SetNewLocalPosition(const engine::Vector3& localPosition);
    // Every clip's speed; the animation runs exactly when the speed is above 0.
    void SetAnimationSpeed(float speed) { _swimmer.SetAnimationSpeed(speed); }
    // The fish's own sound: stopped at death, played again at revival.
    void SetFishSoundPlaying(bool playing);
    // Back on its belly (the model turns onto its side while dead).
    void UprightModel() { _swimmer.UprightModel(); }

    // ---- routines nothing in the game starts ----
    // Waits BornTime, then has the spawner add one fish of this species at this fish's pose.
    engine::Routine BornNewFish();
    // Level 10 hunts the first fish of another species that may be attacked; level 5 only while
    // hungry (food below 20) and only smaller prey. Eats it once within 0.04.
    engine::Routine HuntForPrey();
    static constexpr float PreyCatchDistance = 0.04f;

private:
    // Makes the bubble canvas from its template; it follows the fish.
    void ShowInfoBubble();
    void CreationSteps();
    void CacheAudioSource();
    void StartSteps();
    // Holds a dead fish under the water surface (it drifts up and would otherwise leave the tank).
    void KeepDeadFishInWater(float frameTime);
    FishTankFacts TankNow() const;
    SchoolChild* FindPrey() const;
    void EatPrey(SchoolChild* prey);

    game::SatisfactionModule _satisfactionModule;
    game::CatchFish _catchFish;
    game::FishSwimmer _swimmer{*this};
    engine::Ref<game::SchoolController> _spawner;
};

}  // namespace game
