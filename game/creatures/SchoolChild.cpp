// The fish in the scene: set-up, the frame, the life step's inputs and its effects in the scene,
// hunger, growth and worth. The life rules are in FishLife.cpp, swimming in FishSwimmer.cpp, death
// and revival in CatchFish.cpp.
#include "game/creatures/SchoolChild.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/BornFishInAquariumManager.h"
#include "game/creatures/CreatureSounds.h"
#include "game/creatures/InfoBubblesCanvas.h"
#include "game/creatures/MoveFish.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"
#include "game/data/ItemCategory.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

namespace {

using Condition = SatisfactionModule::SatisfactionCondition;

// Both ends are inside the range: with 2 to 5, the values 2 and 5 pass while 1 and 6 are out.
bool OutOfRange(int value, int min, int max) { return value < min || value > max; }

}  // namespace

// Messages are registered at construction so delayed calls find them whenever the fish is set up.
SchoolChild::SchoolChild()
    : _satisfactionModule({Condition::Decorations, Condition::Hunger, Condition::Plants, Condition::Temperature,
                           Condition::FishCount}) {
    RegisterMessage("SetRandomWaypoint", [this] { SetRandomWaypoint(); });
    RegisterMessage("PerformItemInspect", [this] { PerformItemInspect(); });
}

SchoolChild::~SchoolChild() = default;

// ---- set-up ----

void SchoolChild::Awake() {
    // A missing record is only logged and set-up goes on; the steps that need species data test
    // fishSetup and skip themselves.
    if (!fishSetup) engine::Log::Error("Fish " + gameObject()->name() + " has no species record");
    if (_wasInitialized) return;
    CreationSteps();
    // Without a bubble canvas template the fish has no bubble and UpdateInfoBubble does nothing.
    if (engine::Runtime::Get().HasTemplate(InfoBubblesCanvas::TemplatePath)) ShowInfoBubble();
}

void SchoolChild::ShowInfoBubble() {
    engine::GameObject* made = engine::Runtime::Get().Instantiate(InfoBubblesCanvas::TemplatePath);
    InfoBubblesCanvas* canvas = made ? made->GetComponent<InfoBubblesCanvas>() : nullptr;
    if (!canvas) return;
    // The canvas is an object of its own, so its tap callback holds a Ref and tests it at each
    // call instead of relying on a raw pointer to the fish.
    engine::Ref<SchoolChild> self = this;
    canvas->Initialize([self] {
        if (self) self->PerformItemInspect();
    });
    _infoBubblesCanvas = canvas;
    canvas->Follow(transform());
}

void SchoolChild::OnDestroy() {
    // The bubble was instantiated separately and only follows the fish, so it has to be destroyed
    // here or it would stay in the scene. The pointer is null when no bubble was made.
    if (InfoBubblesCanvas* canvas = _infoBubblesCanvas.get()) engine::Destroy(canvas->gameObject());
}

// Second half of the usual route: Awake has already run the creation steps, so only the start
// steps remain. The flag is set here and not in Awake, otherwise this half would be skipped.
void SchoolChild::Start() {
    if (_wasInitialized) return;
    StartSteps();
    _wasInitialized = true;
}

// Does the whole set-up in one call, for a fish needed before its Start has run; Awake and Start
// then see the flag and return. If Awake came first, the creation steps run a second time, so they
// must stay repeatable.
void SchoolChild::Initialize() {
    if (_wasInitialized) return;
    CreationSteps();
    StartSteps();
    _wasInitialized = true;
}

void SchoolChild::OnDisable() { CancelInvoke(); }

void SchoolChild::CreationSteps() {
    _catchFish.Initialize(this, GetComponent<InspectItem>());
    if (fishSetup) {
        // The module receives the address of the species' level table, not a copy, so the record
        // has to outlive the fish. Without a record MaxLevelValue stays 0 and a level 1 fish
        // already counts as being at its top level.
        _satisfactionModule.Initialize(SatisfactionModule::ConfigBasedData{
            fishSetup->MaxSatisfaction(), fishSetup->MaxLevel(), &fishSetup->LevelUpData()});
    }
}

void SchoolChild::StartSteps() {
    _cacheTransform = transform();
    CacheAudioSource();
    _swimmer.PrepareMovementState();
    _swimmer.RandomiseClipTimes();
    if (fishSetup) {
        predatorLevel = fishSetup->predatorLevel;
        // The wait in seconds that BornNewFish makes before it asks for a baby.
        BornTime = static_cast<float>(fishSetup->bornNewFishTime);
        // Drawn once per fish, so members of one species swim at different speeds within the
        // species' limits.
        _swimmer._speed = engine::Random::Range(fishSetup->minSpeed, fishSetup->maxSpeed);
    }
    _swimmer.Wander(0.0f);
    _swimmer.SetRandomWaypoint();
    _swimmer.GetStartPos();
}

// ---- the life step ----

void SchoolChild::PerformUpdate(float swimTime, float frameTime, int speedFactor, const FishTankFacts& tank) {
    if (!_catchFish.IsFishDead) {
        _swimmer.Swim(swimTime);
    } else {
        KeepDeadFishInWater(frameTime);
    }
    // The life step runs for a dead fish too. It takes the frame time, not the swim time, and the
    // speed factor is handed on separately, so the caller must not multiply it in beforehand.
    UpdateFishCondition(frameTime, false, speedFactor, tank);
}

// Short form that looks up the speed factor and the tank facts itself; the form below takes both
// from a caller that already has them.
void SchoolChild::UpdateFishCondition(float timeSpent, bool isOfflineSimulation) {
    UpdateFishCondition(timeSpent, isOfflineSimulation, SavedValueBetweenScenes::SpeedAcceleration, TankNow());
}

FishLifeState SchoolChild::LifeState() {
    return FishLifeState{fishSetup, FishID(), FishHungerLvl, _satisfactionModule, _catchFish};
}

void SchoolChild::UpdateFishCondition(float timeSpent, bool isOfflineSimulation, int speedFactor,
                                      const FishTankFacts& tank) {
    // The rules run first and the scene effects follow from their outcome: bubble, size, breeding
    // flag and, last, death. An offline step leaves out only the bubble, so growth, breeding and
    // death still take effect.
    const FishLife::Outcome outcome = FishLife::Step(LifeState(), timeSpent, speedFactor, tank);
    if (!isOfflineSimulation) UpdateInfoBubble();
    // Uses the level row the step already found, which saves another lookup; a null row leaves the
    // size as it is.
    GrowFish(outcome.row);
    if (outcome.breedingFlag) {
        TankController* aquarium = MyAquarium();
        if (BornFishInAquariumManager* flags = aquarium ? aquarium->GetBornFishInAquariumScript() : nullptr)
            flags->SetCanBornFish(fishID, true);
    }
    if (outcome.countdownEnded) _catchFish.KillFishInAquarium(_catchFish.DieReasonToLocalize);
}

void SchoolChild::StartKillFish(std::string_view reasonToLocalise) {
    // With dying switched off the request is dropped and no countdown starts. Without a species
    // record the countdown length is 0.
    if (!CanDie()) return;
    _catchFish.StartWaitAndKillInAquarium(reasonToLocalise, fishSetup ? fishSetup->secondsToDie : 0);
}

FishTankFacts SchoolChild::TankNow() const { return FishTankFacts::Of(MyAquarium()); }

// This query and the three below collect the tank facts at the moment of the call, so they
// describe the tank as it is now, not as it was at the last life step.
SatisfactionModule::SatisfactionSources SchoolChild::PrepareSatisfactionSourcesData() const {
    return FishLife::Sources(fishSetup, FishID(), MaxFishHungerLvl(), FishHungerLvl, TankNow());
}

bool SchoolChild::IsDyingConditionsMet() const {
    return FishLife::IsDyingConditionsMet(fishSetup, FishHungerLvl, TankNow());
}

bool SchoolChild::IsInGoodCondition() const {
    return FishLife::IsInGoodCondition(fishSetup, FishID(), FishHungerLvl, TankNow());
}

std::string_view SchoolChild::GetDeathReason() const {
    return FishLife::DeathReason(fishSetup, FishHungerLvl, TankNow());
}

// ---- properties ----

float SchoolChild::MaxFishHungerLvl() const { return FishLife::MaxHunger(fishSetup, _satisfactionModule); }

// The stored setting defaults to 1, so fish can die until another value has been saved.
bool SchoolChild::CanDie() { return engine::PlayerPrefs::GetInt("FishParametersTracked", 1) == 1; }

// The fish keeps no pointer to its tank but reaches it through its spawner. The result is null
// without a spawner or while the spawner has no tank, so callers have to test it.
TankController* SchoolChild::MyAquarium() const {
    const SchoolController* spawner = _spawner.get();
    return spawner ? spawner->setCameraToPosition.get() : nullptr;
}

IsAquariumEmpty* SchoolChild::CurrentIsAquariumEmpty() const {
    const TankController* tank = MyAquarium();
    return tank ? tank->IsAquariumEmpty() : nullptr;
}

// The record's number wins over the fishID field, which serves only when there is no record.
int32_t SchoolChild::FishID() const { return fishSetup ? fishSetup->idNumber : fishID; }

void SchoolChild::SetSpawner(SchoolController* spawner) { _spawner = spawner; }

// ---- hunger, growth, worth ----

void SchoolChild::AddSomeFood(float addedAmount) {
    // Hunger stays within 0 to 100 here, whatever MaxFishHungerLvl says: 95 plus 10 gives 100, and
    // 5 minus 10 gives 0.
    FishHungerLvl = engine::Mathf::Clamp(FishHungerLvl + addedAmount, 0.0f, 100.0f);
}

void SchoolChild::GrowFish() { GrowFish(FishLife::LevelRow(fishSetup, _satisfactionModule)); }

void SchoolChild::GrowFish(const LevelUpData* row) {
    if (!row) return;
    const float s = row->perLevelSize;
    // Every step asks; the body is only touched when the size really changes.
    engine::Transform* t = transform();
    const engine::Vector3 now = t->localScale();
    // An exact comparison is enough because the scale was written from the same table value. All
    // three axes are tested, so an uneven scale is put right as well.
    if (now.x != s || now.y != s || now.z != s) t->SetLocalScale(engine::Vector3(s, s, s));
}

// Applies the level 1 size whatever level the fish has, or 1 when there is no row. The next
// GrowFish with a valid row sets the size of the real level again.
engine::Vector3 SchoolChild::GetAndSetStartCurrentFishSize() {
    const LevelUpData* row = fishSetup ? fishSetup->GetLevelUpDataByLevel(1) : nullptr;
    const float s = row ? row->perLevelSize : 1.0f;
    const engine::Vector3 size(s, s, s);
    transform()->SetLocalScale(size);
    return size;
}

int32_t SchoolChild::GetFishCost() const {
    // A dead fish is worth nothing, and neither is one without a record or a level row.
    if (_catchFish.IsFishDead || !fishSetup) return 0;
    const LevelUpData* row = FishLife::LevelRow(fishSetup, _satisfactionModule);
    return row ? engine::Mathf::RoundToInt(row->perLevelWorth) : 0;
}

void SchoolChild::PerformItemInspect() {
    // The inspection component answers the tap message of the same name.
    gameObject()->SendMessage("InspectorEvent");
}

void SchoolChild::RemoveFishFromSchool() {
    // The tank is told first and even when this component is disabled; the spawner drops the fish
    // only while the component is enabled.
    if (TankController* tank = MyAquarium()) {
        tank->RemoveDeadFish(gameObject());
    }
    if (enabled()) {
        if (SchoolController* spawner = _spawner.get()) spawner->RemoveFish(this);
    }
}

// ---- info bubble ----

InfoBubbleFlags SchoolChild::GetInfoBubbleFlags() const {
    InfoBubbleFlags f;
    const IsAquariumEmpty* contents = CurrentIsAquariumEmpty();
    const FishTankFacts tank = TankNow();
    if (fishSetup) {
        // Without a contents object both counts are 0, so a species that needs at least one plant
        // is reported as lacking plants.
        const int decorations = contents ? contents->DecorationsCount() : 0;
        const int plants = contents ? contents->PlantsCount() : 0;
        f.invalidDecorations = OutOfRange(decorations, fishSetup->minDecorations, fishSetup->maxDecorations);
        f.invalidPlants = OutOfRange(plants, fishSetup->minPlants, fishSetup->maxPlants);
        f.invalidFishCount = OutOfRange(tank.FishOfSpecies(FishID()), fishSetup->minFishAmount, fishSetup->maxFishAmount);
    }
    // The limit itself already counts as hungry.
    f.hungry = FishHungerLvl <= FishDieFoodLvl;
    f.invalidTemperature = FishLife::TemperatureOutOfRange(fishSetup, tank);
    f.noOxygen = !tank.anyFilterWorks;
    f.awaitingLevelUp = _satisfactionModule.CanLevelUp();
    f.dead = _catchFish.IsFishDead;
    return f;
}

std::optional<float> SchoolChild::SecondsToDeath() const {
    const std::optional<float> simulated =
        FishLife::SecondsToDeath(fishSetup, _satisfactionModule, FishHungerLvl, _catchFish, TankNow());
    if (!simulated) return std::nullopt;
    // The life rules count simulated seconds; dividing by the speed-up gives real ones, so 7200 at
    // fourfold speed becomes 1800. The lower bound of 1 prevents a division by zero.
    return *simulated / static_cast<float>(std::max(SavedValueBetweenScenes::SpeedAcceleration, 1));
}

void SchoolChild::UpdateInfoBubble() {
    // No bubble canvas, nothing to refresh.
    InfoBubblesCanvas* canvas = _infoBubblesCanvas.get();
    if (!canvas) return;
    const float now = engine::Time::unscaledTime();
    // Limits how often the flags and the death forecast are worked out. A negative stored time
    // means a refresh is due at once, and unscaled time keeps the interval independent of the
    // game's time scale.
    if (_nextInfoBubbleUpdate >= 0.0f && now < _nextInfoBubbleUpdate) return;
    InfoBubbleFlags flags = GetInfoBubbleFlags();
    const std::optional<float> left = SecondsToDeath();
    // An empty forecast is never urgent.
    const bool urgent = left && *left < UrgentSeconds;
    // Less than an hour to live with food still in it: the fish is about to starve, and says so now.
    if (urgent && !flags.dead && !flags.hungry && !flags.invalidTemperature && !flags.noOxygen) flags.hungry = true;
    canvas->PerformUpdate(flags, urgent);
    _nextInfoBubbleUpdate = now + InfoBubbleUpdateDelay;
}

// ---- breeding flag and the two routines nothing starts ----

void SchoolChild::KeepDeadFishInWater(float frameTime) {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    TankController* tank = MyAquarium();
    // Floating needs a body moved by physics and a known water surface. Without them the fish
    // still turns onto its side below.
    if (body && !body->isKinematic() && tank && tank->GetTopOfWater()) {
        // A little buoyancy so the fish reaches the surface, and a ceiling just under it.
        const float ceiling = tank->GetTopOfWaterYValue() - 0.02f;
        engine::Vector3 p = transform()->position();
        if (p.y >= ceiling) {
            engine::Vector3 v = body->velocity();
            // Only the upward speed is removed, so the fish can go on drifting sideways or sink.
            if (v.y > 0.0f) body->SetVelocity(engine::Vector3(v.x, 0.0f, v.z));
            // The small tolerance avoids moving the body on every frame: with the surface at 2.00
            // the ceiling is 1.98, a fish at 1.983 is left alone and one at 1.99 is set back to
            // 1.98.
            if (p.y > ceiling + 0.005f) transform()->SetPosition(engine::Vector3(p.x, ceiling, p.z));
        } else {
            body->AddForce(engine::Vector3(0.0f, 0.05f, 0.0f), engine::ForceMode::Acceleration);
        }
    }
    _swimmer.TurnOntoSide(frameTime);
}

engine::Routine SchoolChild::BornNewFish() {
    co_await engine::WaitForSeconds(BornTime);
    // Fetched after the wait, and again after the next one, because the spawner may have gone in
    // the meantime.
    SchoolController* spawner = _spawner.get();
    if (!spawner) co_return;
    // The species is set before the wanted number goes up, so a spawner that sees the higher
    // number also finds the right species.
    spawner->addFishID = fishID;
    spawner->_childAmount += 1;
    co_await engine::NextFrame();
    spawner = _spawner.get();
    if (!spawner || spawner->_roamers.empty()) co_return;
    // The newborn is taken to be the last roamer, which relies on the spawner appending it within
    // the one frame waited above.
    if (SchoolChild* baby = spawner->_roamers.back().get()) {
        baby->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
        baby->GetAndSetStartCurrentFishSize();
    }
    // Clears the flag that UpdateFishCondition raised under the same fishID. The early exits above
    // leave it raised.
    if (TankController* tank = MyAquarium())
        if (BornFishInAquariumManager* flags = tank->GetBornFishInAquariumScript()) flags->SetCanBornFish(fishID, false);
}

}  // namespace game

namespace game {

void SchoolChild::SetNewLocalPosition(const engine::Vector3& localPosition) {
    transform()->SetLocalPosition(localPosition);
}

void SchoolChild::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("InsideAquarium")) return;
    const SchoolController* spawner = _spawner.get();
    // Leaving the water matters only to an enabled fish whose spawner has a tank.
    if (!enabled() || !spawner || !spawner->setCameraToPosition) return;
    _swimmer.LeftTheWater();
}

void SchoolChild::CacheAudioSource() { audioSource = GetComponent<engine::AudioSource>(); }

void SchoolChild::SetFishSoundPlaying(bool playing) {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    if (playing) {
        source->Play();
    } else {
        source->Stop();
    }
}

}  // namespace game

// ---- the predator routine (nothing in the game starts it) ----

namespace game {

// Returns the first suitable fish in the roamers' order, not the nearest, or null. The fish
// itself, its own species, dead fish and those that cannot be attacked are passed over.
SchoolChild* SchoolChild::FindPrey() const {
    const SchoolController* spawner = _spawner.get();
    if (!spawner) return nullptr;
    const float myScale = transform()->localScale().x;
    for (const auto& ref : spawner->_roamers) {
        SchoolChild* other = ref.get();
        if (!other || other == this || other->fishID == fishID || !other->canBeAttacked) continue;
        if (other->_catchFish.IsFishDead) continue;
        // A level 5 predator takes only clearly smaller fish: at scale 1.15 the prey must be below
        // 1.0. Level 10 has no size limit.
        if (predatorLevel == 5 && other->transform()->localScale().x >= myScale / 1.15f) continue;
        return other;
    }
    return nullptr;
}

void SchoolChild::EatPrey(SchoolChild* prey) {
    // A meal adds 80 up to the ceiling of 100: 15 becomes 95 and 30 becomes 100. A level 5
    // predator is then above its hunting limit of 20 and stops looking for prey.
    FishHungerLvl = std::min(FishHungerLvl + 80.0f, 100.0f);
    const engine::Vector3 where = prey->transform()->position();
    // The prey leaves the school before its object is destroyed at the end, so the roamers do not
    // keep an entry for it.
    if (SchoolController* spawner = _spawner.get()) spawner->RemoveFish(prey);
    if (!attackParticleEffect.empty()) {
        if (engine::GameObject* fx = engine::Runtime::Get().Instantiate(attackParticleEffect, where, engine::Quaternion::identity()))
            engine::Destroy(fx, 4.0f);
    }
    // Played through the hunter's own source, since the prey is about to be destroyed.
    CreatureSounds::PlayOneShot("AttackOnFish", audioSource.get());
    engine::Destroy(prey->gameObject());
}

engine::Routine SchoolChild::HuntForPrey() {
    // Only levels 10 and 5 hunt; for other levels the routine ends at once, with a log line if the
    // level is positive.
    if (predatorLevel != 10 && predatorLevel != 5) {
        if (predatorLevel > 0) engine::Log::Info("fish with other predator level");
        co_return;
    }
    while (true) {
        SchoolController* spawner = _spawner.get();
        if (!spawner) co_return;
        const bool hungry = predatorLevel == 10 || FishHungerLvl < 20.0f;
        // A dead or well-fed hunter picks no prey but the loop keeps running, so hunting resumes
        // after a revival or when hunger returns. Only a missing spawner ends it.
        SchoolChild* prey = (!_catchFish.IsFishDead && hungry) ? FindPrey() : nullptr;
        if (prey) {
            // The prey's position at this moment; it keeps swimming, so the aim is renewed on
            // every pass and the prey itself is chosen anew.
            const engine::Vector3 target = prey->transform()->position();
            if ((target - transform()->position()).magnitude() < PreyCatchDistance) {
                EatPrey(prey);
            } else {
                // The tank's fish mover steers the chase when there is one; otherwise the swimmer
                // simply gets the prey's position as its next waypoint.
                MoveFish* mover = MyAquarium() ? MyAquarium()->GetMoveFish() : nullptr;
                if (mover) {
                    mover->MoveThatFishToPosition(this, target);
                } else {
                    _swimmer.SetNewWaypoint(target);
                }
                if (fishSetup) _swimmer._speed = _swimmer._targetSpeed = fishSetup->maxSpeed;
            }
        }
        // Re-aim four times a second: the fish mover starts a restore timer at every call.
        co_await engine::WaitForSeconds(0.25f);
    }
}

}  // namespace game
