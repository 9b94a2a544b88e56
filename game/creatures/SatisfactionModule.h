#pragma once
// Growth of one fish or plant. Each condition the creature cares about contributes 0..1 point
// per minute; once per simulated second the per-second share is added to the total, which never
// runs ahead of what the next level needs. The level only rises when the player confirms it.
// The module holds no reference to its creature: the creature hands in measured values and the
// elapsed time, so a step can be tested without a frame loop. Runs for every creature on every
// frame and every offline second: no allocation in the per-step path.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LevelUpData.h"

namespace game {

class SatisfactionModule {
public:
    enum class SatisfactionCondition : int32_t {
        None = 0,
        Hunger = 1,
        Temperature = 2,
        Plants = 3,
        Decorations = 4,
        FishCount = 5,
    };
    static constexpr int ConditionCount = 6;

    // The measured values of one step; immutable once built.
    class SatisfactionSources {
    public:
        SatisfactionSources(float maxHungerLevel, float hungerLvl, int32_t decorationsCount, int32_t minDecorations,
                            int32_t maxDecorations, int32_t plantsCount, int32_t minPlants, int32_t maxPlants,
                            int32_t fishCount, int32_t minFish, int32_t maxFish, float temperature,
                            int32_t minTemperature, int32_t maxTemperature)
            : maxHungerLevel_(maxHungerLevel), hungerLvl_(hungerLvl), decorationsCount_(decorationsCount),
              minDecorations_(minDecorations), maxDecorations_(maxDecorations), plantsCount_(plantsCount),
              minPlants_(minPlants), maxPlants_(maxPlants), fishCount_(fishCount), minFish_(minFish),
              maxFish_(maxFish), temperature_(temperature), minTemperature_(minTemperature),
              maxTemperature_(maxTemperature) {}

        float MaxHungerLevel() const { return maxHungerLevel_; }
        float HungerLvl() const { return hungerLvl_; }
        int32_t DecorationsCount() const { return decorationsCount_; }
        int32_t MinDecorations() const { return minDecorations_; }
        int32_t MaxDecorations() const { return maxDecorations_; }
        int32_t PlantsCount() const { return plantsCount_; }
        int32_t MinPlants() const { return minPlants_; }
        int32_t MaxPlants() const { return maxPlants_; }
        int32_t FishCount() const { return fishCount_; }
        int32_t MinFish() const { return minFish_; }
        int32_t MaxFish() const { return maxFish_; }
        // Already truncated to whole degrees by the caller.
        float Temperature() const { return temperature_; }
        int32_t MinTemperature() const { return minTemperature_; }
        int32_t MaxTemperature() const { return maxTemperature_; }

    private:
        float maxHungerLevel_;
        float hungerLvl_;
        int32_t decorationsCount_;
        int32_t minDecorations_;
        int32_t maxDecorations_;
        int32_t plantsCount_;
        int32_t minPlants_;
        int32_t maxPlants_;
        int32_t fishCount_;
        int32_t minFish_;
        int32_t maxFish_;
        float temperature_;
        int32_t minTemperature_;
        int32_t maxTemperature_;
    };

    // Contribution per condition, as last computed. A fixed table indexed by the condition:
    // this is read and written every step of every creature.
    class ConditionTable {
    public:
        void Set(SatisfactionCondition c, float value) {
            if (!InTable(c)) return;  // contributes nothing and has no slot
            values_[Slot(c)] = value;
            present_[Slot(c)] = true;
        }
        // The stored value, or 0 when the condition has none.
        float Get(SatisfactionCondition c) const { return Has(c) ? values_[Slot(c)] : 0.0f; }
        bool Has(SatisfactionCondition c) const { return InTable(c) && present_[Slot(c)]; }
        bool empty() const;
        // In the order of the conditions' numbers.
        float Sum() const {
            float sum = 0.0f;
            for (size_t i = 0; i < values_.size(); ++i)
                if (present_[i]) sum += values_[i];
            return sum;
        }
        void Clear();

    private:
        static bool InTable(SatisfactionCondition c) {
            return static_cast<int32_t>(c) >= 0 && static_cast<int32_t>(c) < ConditionCount;
        }
        static size_t Slot(SatisfactionCondition c) { return static_cast<size_t>(c); }

        std::array<float, ConditionCount> values_{};
        std::array<bool, ConditionCount> present_{};
    };

    // The saved and mutable state. A default record (as read from a save string) has a
    // countdown of 0; a new module starts its countdown at 1.
    struct Data {
        int32_t Level = 1;
        float TotalSatisfaction = 0.0f;  // over the whole life, never reset at a level-up
        float NextSatisfactionIncreaseTime = 0.0f;
        ConditionTable SatisfactionByCondition;
        float PerMinuteSatisfactionIncrease = 0.0f;

        float PerSecondSatisfactionIncrease() const { return PerMinuteSatisfactionIncrease / 60.0f; }
    };

    struct ConfigBasedData {
        int32_t MaxSatisfaction = 0;  // stored for reference; no rule reads it
        int32_t MaxLevelValue = 0;
        // The species' level table, shared with the species record (not copied).
        const std::vector<game::LevelUpData>* LevelUpData = nullptr;
    };

    static constexpr float SecondsToSatisfactionIncrease = 1.0f;

    explicit SatisfactionModule(std::vector<SatisfactionCondition> conditions);
    SatisfactionModule(std::initializer_list<SatisfactionCondition> conditions)
        : SatisfactionModule(std::vector<SatisfactionCondition>(conditions)) {}

    // Stores the species' configuration (MaxSatisfaction(), MaxLevel() and level table).
    void Initialize(const ConfigBasedData& config) { ConfigData = config; }

    // One step: recompute the contributions and the rate, then (below the top level) run the
    // ticks that fall within `timeSpent` seconds; the remainder carries into the next call.
    // In bad condition the ticks still run but add nothing.
    void RecalculateSatisfaction(float timeSpent, const SatisfactionSources& sources, bool isInBadCondition);

    float GetSatisfactionByCondition(SatisfactionCondition condition, const SatisfactionSources& sources) const {
        switch (condition) {
            case SatisfactionCondition::Hunger: return GetSatisfactionByHunger(sources);
            case SatisfactionCondition::Temperature: return static_cast<float>(GetSatisfactionByTemperature(sources));
            case SatisfactionCondition::Plants: return static_cast<float>(GetSatisfactionByPlants(sources));
            case SatisfactionCondition::Decorations: return static_cast<float>(GetSatisfactionByDecorations(sources));
            case SatisfactionCondition::FishCount: return static_cast<float>(GetSatisfactionByFishCount(sources));
            case SatisfactionCondition::None: break;
        }
        return UnsupportedCondition(condition);
    }
    // Fill fraction rounded up to the next quarter: any food gives 0.25, over three quarters 1.
    static float GetSatisfactionByHunger(const SatisfactionSources& s) {
        const float quarters = std::ceil(s.HungerLvl() / s.MaxHungerLevel() * 4.0f) * 0.25f;
        // An empty stomach of zero capacity (0 / 0) would otherwise poison the total with NaN.
        if (std::isnan(quarters)) return 0.0f;
        return std::clamp(quarters, 0.0f, 1.0f);
    }
    static int32_t GetSatisfactionByDecorations(const SatisfactionSources& s) {
        return s.MinDecorations() <= s.DecorationsCount() && s.DecorationsCount() <= s.MaxDecorations() ? 1 : 0;
    }
    static int32_t GetSatisfactionByPlants(const SatisfactionSources& s) {
        return s.MinPlants() <= s.PlantsCount() && s.PlantsCount() <= s.MaxPlants() ? 1 : 0;
    }
    static int32_t GetSatisfactionByFishCount(const SatisfactionSources& s) {
        return s.MinFish() <= s.FishCount() && s.FishCount() <= s.MaxFish() ? 1 : 0;
    }
    static int32_t GetSatisfactionByTemperature(const SatisfactionSources& s) {
        return static_cast<float>(s.MinTemperature()) <= s.Temperature() &&
                       s.Temperature() <= static_cast<float>(s.MaxTemperature())
                   ? 1
                   : 0;
    }
    // The contribution last computed for that condition, or 0.
    float GetSatisfactionByCondition(SatisfactionCondition condition) const {
        return _data.SatisfactionByCondition.Get(condition);
    }

    // One tick.
    void PerformSatisfactionIncrease(bool isInBadCondition);
    // Grants `seconds` seconds of the current rate at once (after a rewarded video), capped at
    // the next level's requirement; ignores bad condition and the countdown.
    void SkipSatisfactionGeneration(int seconds);

    bool CanLevelUp() const;
    // Raises the level if CanLevelUp; otherwise logs an error and changes nothing.
    void PerformLevelUp();
    int32_t Level() const { return _data.Level; }
    int32_t MaxLevel() const { return ConfigData.MaxLevelValue; }
    bool IsMaxLevel() const { return _data.Level >= ConfigData.MaxLevelValue; }
    // Seconds until the tick that reaches the requirement; -1 while nothing is gained.
    int32_t SecondsToLevelUp() const;

    const game::LevelUpData* GetLevelUpDataByLevel(int level) const;
    // The row of the current level (none when the table lacks it); kept until the level or the
    // table changes.
    const game::LevelUpData* CurrentLevelRow() const {
        RefreshRows();
        return rows_.current;
    }
    float GetNextLevelTotalSatisfactionRequirement() const;
    // The size of the current step.
    float GetNextLevelSatisfactionRequirement() const;
    // Progress within the current step.
    float GetCurrentLevelSatisfaction() const;
    float GetSatisfactionIncrease() const { return _data.PerMinuteSatisfactionIncrease; }
    float GetTotalSatisfaction() const { return _data.TotalSatisfaction; }

    // {"CurrentLevel":1,"TotalSatisfaction":0.0,"NextSatisfactionIncreaseTime":1.0}
    std::string ToJson() const;
    // Blank text keeps the current state. Otherwise the state becomes a default record (level 1,
    // total 0, countdown 0) overlaid with the members present; unknown members are ignored.
    // Text that is not a JSON object is logged and keeps the current state.
    void FromJson(std::string_view savedDataJson);

    const Data& GetData() const { return _data; }
    const std::vector<SatisfactionCondition>& Conditions() const { return _satisfactionConditions; }

    int32_t MaxSatisfactionIncrease = 0;  // number of conditions: the most points per minute
    ConfigBasedData ConfigData;

private:
    // The rows the step reads, found once per level: looking them up is a walk over the table.
    struct LevelRows {
        const std::vector<game::LevelUpData>* table = nullptr;
        const game::LevelUpData* tableRows = nullptr;
        size_t tableSize = 0;
        int32_t level = 0;
        int32_t maxLevel = 0;
        bool valid = false;
        const game::LevelUpData* current = nullptr;
        const game::LevelUpData* next = nullptr;
        int32_t nextLevel = 0;  // the level of the row `next` stands for
    };
    void RefreshRows() const {
        const auto* table = ConfigData.LevelUpData;
        if (rows_.valid && rows_.level == _data.Level && rows_.maxLevel == ConfigData.MaxLevelValue &&
            rows_.table == table && (!table || (rows_.tableRows == table->data() && rows_.tableSize == table->size())))
            return;
        FindRows();
    }
    void FindRows() const;
    const game::LevelUpData* NextLevelRow() const;
    static float UnsupportedCondition(SatisfactionCondition condition);

    Data _data;
    std::vector<SatisfactionCondition> _satisfactionConditions;
    // The list as the step uses it: which contributions to compute; a list with a condition outside
    // the formulas takes the general path (and its report).
    bool knownConditionsOnly_ = true;
    std::array<bool, ConditionCount> needed_{};
    mutable LevelRows rows_;
};

std::string_view SatisfactionConditionName(SatisfactionModule::SatisfactionCondition condition);

}  // namespace game
