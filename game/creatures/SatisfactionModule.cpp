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
bool InTable(Condition c) { return Index(c) >= 0 && Index(c) < SatisfactionModule::ConditionCount; }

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
    return {};
}

// --- ConditionTable ---

void SatisfactionModule::ConditionTable::Set(Condition c, float value) {
    if (!InTable(c)) return;  // contributes nothing and has no slot
    values_[static_cast<size_t>(Index(c))] = value;
    present_[static_cast<size_t>(Index(c))] = true;
}

float SatisfactionModule::ConditionTable::Get(Condition c) const {
    if (!InTable(c)) return 0.0f;
    return present_[static_cast<size_t>(Index(c))] ? values_[static_cast<size_t>(Index(c))] : 0.0f;
}

bool SatisfactionModule::ConditionTable::Has(Condition c) const {
    return InTable(c) && present_[static_cast<size_t>(Index(c))];
}

bool SatisfactionModule::ConditionTable::empty() const {
    return std::none_of(present_.begin(), present_.end(), [](bool p) { return p; });
}

float SatisfactionModule::ConditionTable::Sum() const {
    float sum = 0.0f;
    for (size_t i = 0; i < values_.size(); ++i)
        if (present_[i]) sum += values_[i];
    return sum;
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
}

float SatisfactionModule::GetSatisfactionByHunger(const SatisfactionSources& s) {
    float quarters = std::ceil(s.HungerLvl() / s.MaxHungerLevel() * 4.0f) * 0.25f;
    // An empty stomach of zero capacity (0 / 0) would otherwise poison the total with NaN.
    if (std::isnan(quarters)) return 0.0f;
    return std::clamp(quarters, 0.0f, 1.0f);
}

int32_t SatisfactionModule::GetSatisfactionByDecorations(const SatisfactionSources& s) {
    return s.MinDecorations() <= s.DecorationsCount() && s.DecorationsCount() <= s.MaxDecorations() ? 1 : 0;
}

int32_t SatisfactionModule::GetSatisfactionByPlants(const SatisfactionSources& s) {
    return s.MinPlants() <= s.PlantsCount() && s.PlantsCount() <= s.MaxPlants() ? 1 : 0;
}

int32_t SatisfactionModule::GetSatisfactionByFishCount(const SatisfactionSources& s) {
    return s.MinFish() <= s.FishCount() && s.FishCount() <= s.MaxFish() ? 1 : 0;
}

int32_t SatisfactionModule::GetSatisfactionByTemperature(const SatisfactionSources& s) {
    return static_cast<float>(s.MinTemperature()) <= s.Temperature() &&
                   s.Temperature() <= static_cast<float>(s.MaxTemperature())
               ? 1
               : 0;
}

float SatisfactionModule::GetSatisfactionByCondition(Condition condition, const SatisfactionSources& sources) const {
    switch (condition) {
        case Condition::Hunger: return GetSatisfactionByHunger(sources);
        case Condition::Temperature: return static_cast<float>(GetSatisfactionByTemperature(sources));
        case Condition::Plants: return static_cast<float>(GetSatisfactionByPlants(sources));
        case Condition::Decorations: return static_cast<float>(GetSatisfactionByDecorations(sources));
        case Condition::FishCount: return static_cast<float>(GetSatisfactionByFishCount(sources));
        case Condition::None: break;
    }
    std::string_view name = SatisfactionConditionName(condition);
    if (name.empty())
        engine::Log::Error(engine::Str("Unsupported satisfaction condition ", Index(condition)));
    else
        engine::Log::Error(engine::Str("Unsupported satisfaction condition ", name));
    return 0.0f;
}

void SatisfactionModule::RecalculateSatisfaction(float timeSpent, const SatisfactionSources& sources,
                                                 bool isInBadCondition) {
    for (Condition c : _satisfactionConditions)
        _data.SatisfactionByCondition.Set(c, GetSatisfactionByCondition(c, sources));
    _data.PerMinuteSatisfactionIncrease = _data.SatisfactionByCondition.Sum();

    // At the top level nothing more is gained and the countdown stands still.
    if (_data.Level >= ConfigData.MaxLevelValue) return;

    if (!std::isfinite(timeSpent)) {
        engine::Log::Error(engine::Str("Satisfaction step ignored: time spent is ", timeSpent));
        return;
    }
    float remaining = timeSpent;
    while (remaining >= _data.NextSatisfactionIncreaseTime) {
        float before = remaining;
        remaining -= _data.NextSatisfactionIncreaseTime;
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
    _data.NextSatisfactionIncreaseTime = SecondsToSatisfactionIncrease;
    if (isInBadCondition) return;
    const game::LevelUpData* next = NextLevelRow();
    if (!next) return;  // reported; keep the total rather than clamp it to nothing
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
    return _data.TotalSatisfaction >= GetNextLevelTotalSatisfactionRequirement();
}

void SatisfactionModule::PerformLevelUp() {
    if (!CanLevelUp()) {
        engine::Log::Error("Operation can't be finished, LevelUp is not available yet!");
        return;
    }
    _data.Level += 1;
}

int32_t SatisfactionModule::SecondsToLevelUp() const {
    float perSecond = _data.PerSecondSatisfactionIncrease();
    if (perSecond == 0.0f) return -1;
    float x = (GetNextLevelTotalSatisfactionRequirement() - _data.TotalSatisfaction - perSecond) / perSecond;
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

const game::LevelUpData* SatisfactionModule::RowOrReport(int level) const {
    const game::LevelUpData* row = GetLevelUpDataByLevel(level);
    if (!row) engine::Log::Error(engine::Str("Level table has no row for level ", level));
    return row;
}

const game::LevelUpData* SatisfactionModule::NextLevelRow() const {
    int level = _data.Level;
    int maxLevel = ConfigData.MaxLevelValue;
    if (maxLevel == 1 || level >= maxLevel) return RowOrReport(level);
    return RowOrReport(level + 1);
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
    const game::LevelUpData* row = RowOrReport(level < maxLevel ? level : level - 1);
    return row ? _data.TotalSatisfaction - static_cast<float>(row->RequiredTotalSatisfaction) : _data.TotalSatisfaction;
}

std::string SatisfactionModule::ToJson() const {
    SavedData saved{_data.Level, _data.TotalSatisfaction, _data.NextSatisfactionIncreaseTime};
    return engine::ToJson(saved);
}

void SatisfactionModule::FromJson(std::string_view savedDataJson) {
    if (IsBlank(savedDataJson)) return;
    SavedData saved;
    std::string error;
    if (!engine::FromJson(savedDataJson, saved, &error)) {
        engine::Log::Error("Satisfaction data could not be read, the creature keeps its current growth: " + error);
        return;
    }
    _data = Data{};
    _data.Level = saved.CurrentLevel;
    _data.TotalSatisfaction = saved.TotalSatisfaction;
    _data.NextSatisfactionIncreaseTime = saved.NextSatisfactionIncreaseTime;
}

}  // namespace game
