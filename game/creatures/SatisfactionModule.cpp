/*
 * Turns elapsed seconds into satisfaction and tells when a creature may go up a level. Each step
 * rebuilds the rate from the listed conditions, then spends the time against a countdown; every
 * time that runs out, one increase is added, capped at the next level's required total. Levels do
 * not rise here by themselves: PerformLevelUp has to be called once CanLevelUp is true. The level
 * table belongs to the configuration and is only pointed to, with the rows in use cached. Saving
 * covers the level, the total and the countdown.
 */
#include "game/creatures/SatisfactionModule.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace game {

using Condition = SatisfactionModule::SatisfactionCondition;

namespace {

int Index(Condition c) { return static_cast<int>(c); }

// Only the three saved members, under their save names.
struct SavedData {
    int32_t CurrentLevel = 1;
    float TotalSatisfaction = 0.0f;
    float NextSatisfactionIncreaseTime = 0.0f;

    template <class V>
    void Visit(V& v) {
        v("CurrentLevel", CurrentLevel);
        v("TotalSatisfaction", TotalSatisfaction);
        v("NextSatisfactionIncreaseTime", NextSatisfactionIncreaseTime);
    }
};

// True for empty text as well. The character is taken as unsigned because std::isspace is
// undefined for negative values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::string_view SatisfactionConditionName(Condition condition) {
    switch (condition) {
        case Condition::None: return "None";
        case Condition::Hunger: return "Hunger";
        case Condition::Temperature: return "Temperature";
        case Condition::Plants: return "Plants";
        case Condition::Decorations: return "Decorations";
        case Condition::FishCount: return "FishCount";
    }
    // A number outside the enum gives an empty name, which UnsupportedCondition takes as the sign
    // to log the number instead.
    return {};
}

// --- ConditionTable ---

bool SatisfactionModule::ConditionTable::empty() const {
    return std::none_of(present_.begin(), present_.end(), [](bool p) { return p; });
}

void SatisfactionModule::ConditionTable::Clear() {
    values_.fill(0.0f);
    present_.fill(false);
}

// --- SatisfactionModule ---

SatisfactionModule::SatisfactionModule(std::vector<SatisfactionCondition> conditions)
    : _satisfactionConditions(std::move(conditions)) {
    _data.NextSatisfactionIncreaseTime = SecondsToSatisfactionIncrease;
    MaxSatisfactionIncrease = static_cast<int32_t>(_satisfactionConditions.size());
    // The table's sum runs over its slots in number order; once the step has stored every condition
    // of the list those are exactly the list's conditions.
    for (Condition c : _satisfactionConditions) {
        if (c < Condition::Hunger || c > Condition::FishCount) {
            // A single entry outside Hunger to FishCount sends every step of this module through
            // the general path.
            knownConditionsOnly_ = false;
            continue;
        }
        // A flag and not a count, so a condition listed twice still adds its value once to the
        // sum.
        needed_[static_cast<size_t>(c)] = true;
    }
}

float SatisfactionModule::UnsupportedCondition(Condition condition) {
    std::string_view name = SatisfactionConditionName(condition);
    if (name.empty())
        engine::Log::Error(engine::Str("Unsupported satisfaction condition ", Index(condition)));
    else
        engine::Log::Error(engine::Str("Unsupported satisfaction condition ", name));
    return 0.0f;
}

void SatisfactionModule::RecalculateSatisfaction(float timeSpent, const SatisfactionSources& sources,
                                                 bool isInBadCondition) {
    if (knownConditionsOnly_) {
        // Each contribution once, stored and summed in the order of the conditions' numbers: the
        // same sum the table would give.
        ConditionTable& table = _data.SatisfactionByCondition;
        float sum = 0.0f;
        auto put = [&](Condition c, float value) {
            table.Set(c, value);
            sum += value;
        };
        if (needed_[static_cast<size_t>(Condition::Hunger)]) put(Condition::Hunger, GetSatisfactionByHunger(sources));
        if (needed_[static_cast<size_t>(Condition::Temperature)])
            put(Condition::Temperature, static_cast<float>(GetSatisfactionByTemperature(sources)));
        if (needed_[static_cast<size_t>(Condition::Plants)])
            put(Condition::Plants, static_cast<float>(GetSatisfactionByPlants(sources)));
        if (needed_[static_cast<size_t>(Condition::Decorations)])
            put(Condition::Decorations, static_cast<float>(GetSatisfactionByDecorations(sources)));
        if (needed_[static_cast<size_t>(Condition::FishCount)])
            put(Condition::FishCount, static_cast<float>(GetSatisfactionByFishCount(sources)));
        // Set before the level check below, so the rate stays current at the top level too. The
        // whole time span is then credited at this one rate.
        _data.PerMinuteSatisfactionIncrease = sum;
    } else {
        for (Condition c : _satisfactionConditions)
            _data.SatisfactionByCondition.Set(c, GetSatisfactionByCondition(c, sources));
        _data.PerMinuteSatisfactionIncrease = _data.SatisfactionByCondition.Sum();
    }

    // At the top level nothing more is gained and the countdown stands still.
    if (_data.Level >= ConfigData.MaxLevelValue) return;

    // NaN would fail the loop test and then spoil the countdown in the last subtraction, and
    // infinity would never be used up.
    if (!std::isfinite(timeSpent)) {
        engine::Log::Error(engine::Str("Satisfaction step ignored: time spent is ", timeSpent));
        return;
    }
    float remaining = timeSpent;
    // If a full countdown were 10 s with 4 s left, 27 s would be spent as 4, 10 and 10: three
    // increases, 3 s over, and a countdown left at 7.
    while (remaining >= _data.NextSatisfactionIncreaseTime) {
        float before = remaining;
        remaining -= _data.NextSatisfactionIncreaseTime;
        // The second test matters for a countdown of 0: subtracting it also leaves the time
        // unchanged, yet it is an ordinary increase that restarts the countdown. In the bulk case
        // the 2.0e9 limit keeps the conversion to int in range.
        if (remaining == before && _data.NextSatisfactionIncreaseTime > 0.0f) {
            // So many seconds that one tick no longer shows in the float: grant them all at once
            // rather than loop forever.
            if (!isInBadCondition) SkipSatisfactionGeneration(static_cast<int>(std::min(remaining, 2.0e9f)));
            _data.NextSatisfactionIncreaseTime = SecondsToSatisfactionIncrease;
            return;
        }
        PerformSatisfactionIncrease(isInBadCondition);
    }
    _data.NextSatisfactionIncreaseTime -= remaining;
}

void SatisfactionModule::PerformSatisfactionIncrease(bool isInBadCondition) {
    // Restarted before the bad-condition test, so time spent in a bad condition is used up and not
    // credited later.
    _data.NextSatisfactionIncreaseTime = SecondsToSatisfactionIncrease;
    if (isInBadCondition) return;
    RefreshRows();
    const game::LevelUpData* next = rows_.next;
    if (!next) {
        NextLevelRow();  // reports the missing row; keep the total rather than clamp it to nothing
        return;
    }
    // The total waits at the next level's requirement until the level-up: with 100 required, 99.5
    // plus 1 gives 100 and the rest is lost. A negative rate stops at 0.
    _data.TotalSatisfaction = std::clamp(_data.TotalSatisfaction + _data.PerSecondSatisfactionIncrease(), 0.0f,
                                         static_cast<float>(next->RequiredTotalSatisfaction));
}

void SatisfactionModule::SkipSatisfactionGeneration(int seconds) {
    const game::LevelUpData* next = NextLevelRow();
    if (!next) return;
    _data.TotalSatisfaction =
        std::clamp(_data.TotalSatisfaction + _data.PerSecondSatisfactionIncrease() * static_cast<float>(seconds), 0.0f,
                   static_cast<float>(next->RequiredTotalSatisfaction));
}

bool SatisfactionModule::CanLevelUp() const {
    if (_data.Level >= ConfigData.MaxLevelValue) return false;
    // Equality must count, because the clamp stops the total exactly at the requirement.
    return _data.TotalSatisfaction >= GetNextLevelTotalSatisfactionRequirement();
}

void SatisfactionModule::PerformLevelUp() {
    if (!CanLevelUp()) {
        engine::Log::Error("Operation can't be finished, LevelUp is not available yet!");
        return;
    }
    // The total is kept, as the requirements are running totals and not amounts per level.
    _data.Level += 1;
}

int32_t SatisfactionModule::SecondsToLevelUp() const {
    float perSecond = _data.PerSecondSatisfactionIncrease();
    // No rate means no forecast, reported as -1; this also avoids dividing by zero.
    if (perSecond == 0.0f) return -1;
    // The next increase comes when the countdown ends, so one is taken off and the others count as
    // a second each. With 100 required, a total of 90, a rate of 2 and 0.5 s on the countdown:
    // (100 - 90 - 2) / 2 = 4, plus 0.5, rounded up to 5.
    float x = (GetNextLevelTotalSatisfactionRequirement() - _data.TotalSatisfaction - perSecond) / perSecond;
    // When one more increase is enough, x is zero or below and only the countdown remains.
    x = std::clamp(x, 0.0f, FLT_MAX);
    float seconds = std::ceil(x + _data.NextSatisfactionIncreaseTime);
    // A vanishing rate must not overflow the whole-number result.
    if (!(seconds < 2147483520.0f)) return INT32_MAX;  // largest float below 2^31
    return static_cast<int32_t>(seconds);
}

const game::LevelUpData* SatisfactionModule::GetLevelUpDataByLevel(int level) const {
    if (!ConfigData.LevelUpData) return nullptr;
    return LevelTable::FindByLevel(*ConfigData.LevelUpData, level);
}

// Stores what the rows were looked up for beside the rows themselves. The level, the maximum and
// the table's address, storage and size all decide whether those pointers still fit.
void SatisfactionModule::FindRows() const {
    const auto* table = ConfigData.LevelUpData;
    rows_.table = table;
    rows_.tableRows = table ? table->data() : nullptr;
    rows_.tableSize = table ? table->size() : 0;
    rows_.level = _data.Level;
    rows_.maxLevel = ConfigData.MaxLevelValue;
    const int level = _data.Level;
    const int maxLevel = ConfigData.MaxLevelValue;
    // At the top level the next row is the level's own, so requirement lookups still have a row to
    // find: of 5 levels, level 2 looks up 3 and level 5 looks up 5.
    rows_.nextLevel = (maxLevel == 1 || level >= maxLevel) ? level : level + 1;
    rows_.current = GetLevelUpDataByLevel(level);
    rows_.next = GetLevelUpDataByLevel(rows_.nextLevel);
    rows_.valid = true;
}

const game::LevelUpData* SatisfactionModule::NextLevelRow() const {
    RefreshRows();
    if (!rows_.next) engine::Log::Error(engine::Str("Level table has no row for level ", rows_.nextLevel));
    return rows_.next;
}

float SatisfactionModule::GetNextLevelTotalSatisfactionRequirement() const {
    const game::LevelUpData* row = NextLevelRow();
    return row ? static_cast<float>(row->RequiredTotalSatisfaction) : 0.0f;
}

float SatisfactionModule::GetNextLevelSatisfactionRequirement() const {
    const game::LevelUpData* row = NextLevelRow();
    return row ? static_cast<float>(row->requiredSatisfaction) : 0.0f;
}

float SatisfactionModule::GetCurrentLevelSatisfaction() const {
    int level = _data.Level;
    int maxLevel = ConfigData.MaxLevelValue;
    if (maxLevel == 1) return _data.TotalSatisfaction;
    // Progress is measured from the running total in the current level's row: 150 at a level whose
    // row says 100 gives 50. At the top it is measured from the row one level down, and with a
    // single level the whole total counts.
    const int rowLevel = level < maxLevel ? level : level - 1;
    const game::LevelUpData* row = GetLevelUpDataByLevel(rowLevel);
    if (!row) engine::Log::Error(engine::Str("Level table has no row for level ", rowLevel));
    return row ? _data.TotalSatisfaction - static_cast<float>(row->RequiredTotalSatisfaction) : _data.TotalSatisfaction;
}

std::string SatisfactionModule::ToJson() const {
    // The rates are left out, since the next RecalculateSatisfaction works them out again.
    SavedData saved{_data.Level, _data.TotalSatisfaction, _data.NextSatisfactionIncreaseTime};
    return engine::ToJson(saved);
}

void SatisfactionModule::FromJson(std::string_view savedDataJson) {
    if (IsBlank(savedDataJson)) return;
    // Parsed into a local first, so text that cannot be read leaves the current state untouched.
    SavedData saved;
    std::string error;
    if (!engine::FromJson(savedDataJson, saved, &error)) {
        engine::Log::Error("Satisfaction data could not be read, the creature keeps its current growth: " + error);
        return;
    }
    // Resets the rate and the table of conditions as well, so values from before the load do not
    // linger until the next step.
    _data = Data{};
    _data.Level = saved.CurrentLevel;
    _data.TotalSatisfaction = saved.TotalSatisfaction;
    _data.NextSatisfactionIncreaseTime = saved.NextSatisfactionIncreaseTime;
}

}  // namespace game
