#pragma once
// The life of a fish as one step over its inputs: the elapsed time, the game-speed factor and what
// the step reads of the fish's tank. Nothing here reads a clock, a preference or a global; the
// live frame (the spawner, once per frame) and the offline catch-up (once per simulated second)
// both gather the inputs and call the same Step.
//
// Step(timeSpent), with t = speed factor × timeSpent:
//   1. satisfaction (a dying fish gains nothing)      4. death switch off: cancel the countdown
//   2. hunger falls by maxHunger × rate per hour      5. the countdown runs; at 0 the reason that
//   3. countdown starts (reasons hunger, temperature,    holds then is stored and the fish dies
//      oxygen; the last that holds is stored) or, when
//      no fatal condition holds, is cancelled
// What the step changes is the fish's life state (food, satisfaction, death record); what follows
// from it in the scene (size, breeding flag, the dead body, the info bubble) is the caller's, told
// by the returned outcome.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/creatures/SatisfactionModule.h"

namespace game {

class CatchFish;
class FishScriptable;
struct LevelUpData;
class TankController;

// What a fish's life step reads of its tank. The same for every fish of the tank within one step,
// so the caller takes it once per tank per step (Of) and hands it to every fish.
struct FishTankFacts {
    // A fish outside any tank (a spawner without a tank controller) has no water to judge: only its
    // hunger can be fatal, and its companions, plants and decorations count as none.
    bool inTank = false;
    // Wood, Rocks, Sculptures, Misc, Reef and Shells.
    int32_t decorations = 0;
    int32_t freshPlants = 0;
    // The tank's temperature truncated toward zero.
    float wholeDegrees = 0.0f;
    bool anyFilterWorks = true;
    // The death switch ("FishParametersTracked").
    bool fishMayDie = true;
    // The tank keeps breeding flags (a species in good condition with company raises its own).
    bool breedingFlags = false;
    // The tank's tally, fish per species number (valid for the step it was taken for).
    const int32_t* fishPerSpecies = nullptr;
    size_t speciesCount = 0;

    // 0 for a species number the tank does not know.
    int32_t FishOfSpecies(int32_t speciesNumber) const {
        return speciesNumber >= 0 && static_cast<size_t>(speciesNumber) < speciesCount
                   ? fishPerSpecies[speciesNumber]
                   : 0;
    }

    // Reads the tank now (a null tank: a fish outside any tank) and the death switch.
    static FishTankFacts Of(const TankController* tank);
};

// The fish's life state: what the step reads and changes. References into the fish.
struct FishLifeState {
    const FishScriptable* species;  // may be null (a fish without a species record does not age)
    int32_t speciesNumber;          // the species record's idNumber
    float& hunger;
    SatisfactionModule& satisfaction;
    CatchFish& death;
};

namespace FishLife {

// What the scene must do after a step.
struct Outcome {
    // The countdown ran out in this step: the death record holds the reason, and a living fish
    // dies now (CatchFish::KillFishInAquarium).
    bool countdownEnded = false;
    // The species is in good condition and has company: the tank's breeding flag rises (only
    // looked at for a tank that keeps the flags).
    bool breedingFlag = false;
    // The row of the fish's level the step used (its food capacity); the level does not change in a
    // step, so the size follows from it too. Null without a species or a row.
    const LevelUpData* row = nullptr;
};

Outcome Step(const FishLifeState& fish, float timeSpent, int speedFactor, const FishTankFacts& tank);

// The rules the step and the fish's own queries share.
// The species' row of the satisfaction module's level (the module's kept row when it was given that
// species' table).
const LevelUpData* LevelRow(const FishScriptable* species, const SatisfactionModule& satisfaction);
float MaxHunger(const FishScriptable* species, const SatisfactionModule& satisfaction);
SatisfactionModule::SatisfactionSources Sources(const FishScriptable* species, int32_t speciesNumber, float maxHunger,
                                                float hunger, const FishTankFacts& tank);
bool TemperatureOutOfRange(const FishScriptable* species, const FishTankFacts& tank);
bool IsDyingConditionsMet(const FishScriptable* species, float hunger, const FishTankFacts& tank);
bool IsInGoodCondition(const FishScriptable* species, int32_t speciesNumber, float hunger, const FishTankFacts& tank);
// "HungerDieReason", "TemperatureDieReason", "BadWaterDieReason" or "OxygenDieReason".
std::string_view DeathReason(const FishScriptable* species, float hunger, const FishTankFacts& tank);

// Simulated seconds until Step kills the fish if nothing changes (the same tank, no food, no
// level-up), read from the same rules and the same countdown: a running countdown's TimeToDie while a
// fatal condition holds; secondsToDie when one holds but no countdown runs yet; else the time until
// the food runs out plus secondsToDie. Step counts in whole steps, so the fish really dies within one
// step of this. None for a dead fish, while fish may not die, or for one that never starves.
// Divide by the game-speed factor for the seconds of play.
std::optional<float> SecondsToDeath(const FishScriptable* species, const SatisfactionModule& satisfaction, float hunger,
                                    const CatchFish& death, const FishTankFacts& tank);

}  // namespace FishLife

}  // namespace game
