// Level tables and the species lists.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/AllFishScriptables.h"
#include "game/data/AllPlantScriptables.h"
#include "game/data/FishScriptable.h"
#include "game/data/PlantScriptable.h"

namespace game {
namespace {

// Builds rows with levels counted from 1. Each number is the step for that row alone, not a
// running total: {0, 100, 200} gives levels 1, 2 and 3, with the totals still to be computed.
std::vector<LevelUpData> Table(std::initializer_list<int> steps) {
    std::vector<LevelUpData> rows;
    int level = 1;
    for (int step : steps) {
        LevelUpData row;
        row.level = level++;
        row.requiredSatisfaction = step;
        rows.push_back(row);
    }
    return rows;
}

// Fish and plant species share the table behaviour.
template <class T>
class SpeciesTable : public ::testing::Test {};
using SpeciesKinds = ::testing::Types<FishScriptable, PlantScriptable>;
// Each typed test below runs once per species type, so both classes have to offer the same members
// under the same names.
TYPED_TEST_SUITE(SpeciesTable, SpeciesKinds);

TYPED_TEST(SpeciesTable, RunningTotalsAndMaxima) {
    TypeParam species;
    species.levelUpData = Table({0, 100, 200});
    species.RecalculateSatisfactionData();
    std::vector<int> totals;
    for (const LevelUpData& r : species.LevelUpData()) totals.push_back(r.RequiredTotalSatisfaction);
    // Each total adds its own step to the one before: 0, then 0 + 100 = 100, then 100 + 200 = 300.
    // The last total is also the species' maximum.
    EXPECT_EQ(totals, (std::vector<int>{0, 100, 300}));
    EXPECT_EQ(species.MaxSatisfaction(), 300);
    EXPECT_EQ(species.MaxLevel(), 3);

    // The sum restarts from zero each time.
    species.RecalculateSatisfactionData();
    // If the sum carried over from the first run, the last total would be 600.
    EXPECT_EQ(species.LevelUpData().back().RequiredTotalSatisfaction, 300);
}

TYPED_TEST(SpeciesTable, LookupByLevelTakesTheFirstMatchingRow) {
    TypeParam species;
    species.levelUpData = Table({0, 100, 200});
    species.levelUpData[2].level = 2;  // a duplicated level: the first row wins
    // Marks the row that should win; the other level 2 row keeps the default size of 1.
    species.levelUpData[1].perLevelSize = 0.8f;
    ASSERT_NE(species.GetLevelUpDataByLevel(2), nullptr);
    EXPECT_EQ(species.GetLevelUpDataByLevel(2)->PerLevelSize(), 0.8f);
    EXPECT_EQ(species.GetLevelUpDataByLevel(0), nullptr);
    // The third row was relabelled to level 2, so level 3 no longer exists. The lookup goes by the
    // stored level, not by the position.
    EXPECT_EQ(species.GetLevelUpDataByLevel(3), nullptr);
}

TEST(LevelUpData, Defaults) {
    LevelUpData row;
    EXPECT_EQ(row.Level(), 1);
    EXPECT_EQ(row.PerLevelWorth(), 1.0f);
    EXPECT_EQ(row.PerLevelSize(), 1.0f);
    EXPECT_EQ(row.RequiredSatisfaction(), 100);
    EXPECT_EQ(row.ExpPerLevelUpValue(), 0);
    EXPECT_EQ(row.MaxHunger(), 0.0f);
    // Stays 0 until RecalculateSatisfactionData has run, even though the step itself defaults to
    // 100.
    EXPECT_EQ(row.RequiredTotalSatisfaction, 0);
}

// The diet flags follow the single nutritionType field, so changing it switches one flag off and
// another on at once.
TEST(FishScriptable, DietProperties) {
    FishScriptable fish;
    fish.nutritionType = NutritionType::Carnivore;
    EXPECT_TRUE(fish.IsCarnivorous());
    EXPECT_FALSE(fish.IsOmnivorous());
    EXPECT_FALSE(fish.IsHerbivorous());
    fish.nutritionType = NutritionType::Herbivore;
    EXPECT_TRUE(fish.IsHerbivorous());
    EXPECT_FALSE(fish.IsCarnivorous());
}

TEST(AllFishScriptables, DuplicatedNumberIsReportedOnceAndTheFirstKeepsIt) {
    FishScriptable first, other, second;
    first.name = "First";
    first.idNumber = 3;
    other.name = "Other";
    other.idNumber = 1;
    second.name = "Second";
    second.idNumber = 3;
    // Every species needs a table, since Initialize computes the totals as well as the number map.
    for (FishScriptable* f : {&first, &other, &second}) f->levelUpData = Table({0, 50});

    AllFishScriptables all;
    all.allFishScriptables = {&first, &other, &second};
    engine::LogCapture log;
    all.Initialize();

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The message names the later species, the one left out of the map.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Duplicated fish id detected for id 3, name Second"));
    // Three species but two distinct numbers, 3 and 1.
    EXPECT_EQ(all.fishDataDictionary.size(), 2u);
    EXPECT_EQ(all.Find(3), &first);
    EXPECT_EQ(all.Find(1), &other);
    EXPECT_EQ(all.Find(7), nullptr);
    // Every species got its totals, the left-out one too.
    EXPECT_EQ(second.MaxSatisfaction(), 50);

    // Initialising again starts from an empty map.
    all.allFishScriptables = {&other};
    all.Initialize();
    EXPECT_EQ(all.fishDataDictionary.size(), 1u);
}

TEST(AllPlantScriptables, InitializeComputesEveryTable) {
    PlantScriptable a, b;
    a.levelUpData = Table({0, 30, 60});
    b.levelUpData = Table({10, 20});
    AllPlantScriptables all;
    all.allPlantScriptables = {&a, &b};
    all.Initialize();
    EXPECT_EQ(a.MaxSatisfaction(), 90);
    // The first row's step counts too: 10 + 20 = 30.
    EXPECT_EQ(b.MaxSatisfaction(), 30);
}

}  // namespace
}  // namespace game
