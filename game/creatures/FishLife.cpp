/*
 * Moves a fish's food, satisfaction and dying forward by a slice of time. The tank is read once
 * into FishTankFacts, and Step works from that snapshot, writing to the fish through the
 * references in FishLifeState. The small range and condition checks are shared by Step, the death
 * reason and the SecondsToDeath forecast, so a forecast follows the same rules as the simulation.
 */
#include "game/creatures/FishLife.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/CatchFish.h"
#include "game/data/FishScriptable.h"
#include "game/data/ItemCategory.h"

namespace game {

namespace {

// Both bounds are inclusive: for 24 to 28, the values 24 and 28 pass while 23 and 29 are out.
bool OutOfRange(int value, int min, int max) { return value < min || value > max; }

}  // namespace

FishTankFacts FishTankFacts::Of(const TankController* tank) {
    FishTankFacts f;
    // Read before the null check, so the switch also applies to a fish without a tank. A
    // preference never stored counts as 1, so fish may die.
    f.fishMayDie = engine::PlayerPrefs::GetInt("FishParametersTracked", 1) == 1;
    if (!tank) return f;
    f.inTank = true;
    f.breedingFlags = tank->GetBornFishInAquariumScript() != nullptr;
    f.wholeDegrees = tank->GetCurrentAquariumTemperature();
    f.fishPerSpecies = tank->FishInAquariumList().data();
    f.speciesCount = tank->FishInAquariumList().size();
    const IsAquariumEmpty* contents = tank->IsAquariumEmpty();
    // A tank without a contents object counts as having no working filter, which is a fatal
    // condition for its fish.
    f.anyFilterWorks = contents && contents->CheckAnyFilterWorkInAquarium();
    if (contents) {
        f.decorations = contents->GetTotalDecorationCount();
        f.freshPlants = contents->GetItemsCount(ItemCategory::FreshPlants);
    }
    return f;
}

namespace FishLife {

SatisfactionModule::SatisfactionSources Sources(const FishScriptable* s, int32_t speciesNumber, float maxHunger,
                                                float hunger, const FishTankFacts& tank) {
    // Without a species every range becomes 0 to 0.
    return SatisfactionModule::SatisfactionSources(
        maxHunger, hunger, tank.decorations, s ? s->minDecorations : 0, s ? s->maxDecorations : 0, tank.freshPlants,
        s ? s->minPlants : 0, s ? s->maxPlants : 0, tank.FishOfSpecies(speciesNumber), s ? s->minFishAmount : 0,
        s ? s->maxFishAmount : 0, tank.wholeDegrees, s ? s->minTemperature : 0, s ? s->maxTemperature : 0);
}

const LevelUpData* LevelRow(const FishScriptable* species, const SatisfactionModule& satisfaction) {
    if (!species) return nullptr;
    // The same table address means the module already keeps the row for this species, so no lookup
    // by level is needed.
    if (satisfaction.ConfigData.LevelUpData == &species->LevelUpData()) return satisfaction.CurrentLevelRow();
    return species->GetLevelUpDataByLevel(satisfaction.Level());
}

float MaxHunger(const FishScriptable* species, const SatisfactionModule& satisfaction) {
    const LevelUpData* row = LevelRow(species, satisfaction);
    return row ? row->maxHunger : 0.0f;
}

bool TemperatureOutOfRange(const FishScriptable* species, const FishTankFacts& tank) {
    // Temperature is never fatal without a tank or a species, as there is no water or no range to
    // compare.
    if (!tank.inTank || !species) return false;
    return OutOfRange(static_cast<int>(tank.wholeDegrees), species->minTemperature, species->maxTemperature);
}

bool IsDyingConditionsMet(const FishScriptable* species, float hunger, const FishTankFacts& tank) {
    return hunger <= 0.0f || !tank.anyFilterWorks || TemperatureOutOfRange(species, tank);
}

namespace {
// Plants, decorations and company all within the species' ranges.
bool CompanyInRange(const FishScriptable& species, int32_t speciesNumber, const FishTankFacts& tank) {
    return !OutOfRange(tank.freshPlants, species.minPlants, species.maxPlants) &&
           !OutOfRange(tank.decorations, species.minDecorations, species.maxDecorations) &&
           !OutOfRange(tank.FishOfSpecies(speciesNumber), species.minFishAmount, species.maxFishAmount);
}
}  // namespace

bool IsInGoodCondition(const FishScriptable* species, int32_t speciesNumber, float hunger, const FishTankFacts& tank) {
    // The species check must come before the dereference below, since the fatal conditions accept
    // a null species.
    if (IsDyingConditionsMet(species, hunger, tank) || !species) return false;
    return CompanyInRange(*species, speciesNumber, tank);
}

// Picks a single reason by priority: hunger, then temperature, then the filter. A starving fish in
// unfiltered water therefore reports hunger.
std::string_view DeathReason(const FishScriptable* species, float hunger, const FishTankFacts& tank) {
    if (hunger <= 0.0f) return "HungerDieReason";
    if (TemperatureOutOfRange(species, tank)) return "TemperatureDieReason";
    if (tank.anyFilterWorks) return "BadWaterDieReason";
    return "OxygenDieReason";
}

std::optional<float> SecondsToDeath(const FishScriptable* species, const SatisfactionModule& satisfaction, float hunger,
                                    const CatchFish& death, const FishTankFacts& tank) {
    if (death.IsFishDead || !tank.fishMayDie || !species) return std::nullopt;
    const float secondsToDie = static_cast<float>(species->secondsToDie);
    if (IsDyingConditionsMet(species, hunger, tank)) {
        // Nothing that holds now clears by itself: the countdown runs out.
        return death.IsDying() ? std::max(death.TimeToDie, 0.0f) : secondsToDie;
    }
    // Only hunger can become fatal; a countdown started from outside ends at the next step.
    // (The step first brings food above the capacity back to it.)
    const float maxHunger = MaxHunger(species, satisfaction);
    // The rate is the share of the capacity lost per hour. With capacity 100 and rate 0.5, 50
    // units go per hour; 25 units left last 1800 seconds, and a secondsToDie of 600 makes the
    // result 2400.
    const float perSecond = maxHunger * species->hungerPerHoursDecrease / 3600.0f;
    if (perSecond <= 0.0f) return std::nullopt;
    return std::min(hunger, maxHunger) / perSecond + secondsToDie;
}

Outcome Step(const FishLifeState& fish, float timeSpent, int speedFactor, const FishTankFacts& tank) {
    // All timing below uses scaled time: half a second at factor 10 counts as 5 seconds.
    const float t = static_cast<float>(speedFactor) * timeSpent;
    const FishScriptable* species = fish.species;
    CatchFish& death = fish.death;
    const LevelUpData* row = LevelRow(species, fish.satisfaction);
    const float maxHunger = row ? row->maxHunger : 0.0f;

    // Runs before the food falls and before a countdown can start, so it sees the hunger and dying
    // state left by the previous step.
    fish.satisfaction.RecalculateSatisfaction(
        t, Sources(species, fish.speciesNumber, maxHunger, fish.hunger, tank), death.IsDying());

    const float rate = species ? species->hungerPerHoursDecrease : 0.0f;
    // The same hourly rate as in SecondsToDeath: capacity 120, rate 0.5 and 60 seconds take 1
    // unit. The clamp keeps food from going negative, so an empty fish sits at exactly 0, which is
    // fatal.
    fish.hunger = engine::Mathf::Clamp(fish.hunger - t * maxHunger * rate / 3600.0f, 0.0f, maxHunger);

    const int secondsToDie = species ? species->secondsToDie : 0;
    auto startKill = [&](std::string_view reason) {
        if (tank.fishMayDie) death.StartWaitAndKillInAquarium(reason, secondsToDie);
    };
    // Taken after the food has fallen, so a fish that runs empty in this step starts dying in this
    // step.
    const bool fatal = IsDyingConditionsMet(species, fish.hunger, tank);
    if (!death.IsDying() && fatal) {
        // The first reason starts the countdown; the later ones only replace the stored key.
        if (fish.hunger <= 0.0f) startKill("HungerDieReason");
        if (TemperatureOutOfRange(species, tank)) startKill("TemperatureDieReason");
        if (!tank.anyFilterWorks) startKill("OxygenDieReason");
    } else if (death.IsDying() && !fatal) {
        // Also ends a countdown started from outside (the tank's water-type check).
        death.StopKillFishInAquarium();
    }

    // startKill only blocks new countdowns; this ends one already running when the switch was
    // turned off.
    if (death.IsDying() && !tank.fishMayDie) death.StopKillFishInAquarium();

    Outcome out;
    out.row = row;
    // In good condition: nothing fatal (as found above, the food has not changed since) and the
    // company in range.
    out.breedingFlag = tank.breedingFlags && tank.FishOfSpecies(fish.speciesNumber) >= 2 && !fatal && species &&
                       CompanyInRange(*species, fish.speciesNumber, tank);
    // Comes after the start and cancel decisions, so a cancelled countdown cannot kill in this
    // step, and one just started is already charged with t.
    if (death.CountDown(t)) {
        // The reason is worked out again because conditions may have changed since the start. With
        // hunger and a dead filter together, the start stores oxygen last, but the final reason is
        // hunger.
        death.SetDieReason(DeathReason(species, fish.hunger, tank));
        out.countdownEnded = true;
    }
    return out;
}

}  // namespace FishLife

}  // namespace game
