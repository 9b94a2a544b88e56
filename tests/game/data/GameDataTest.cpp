// Loading the content folder into the shared data and looking things up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/data/GameData.h"
#include "game/data/WaterType.h"
#include "tests/game/data/TempContent.h"

namespace game {
namespace {

// Loading happens on the first Shared() call after a reset, so this case exercises the real load
// of the shipped folder, and other cases that read shared data depend on it being complete.
TEST(GameData, ShippedContentLoadsWithoutProblems) {
    // The capture has to exist before Shared() is called, otherwise errors logged during the load
    // would go uncounted.
    engine::LogCapture log;
    GameData& data = GameData::Shared();
    // Each problem becomes its own failure with its text, so one run lists everything wrong in the
    // content instead of stopping at the first.
    for (const ContentProblem& p : data.Problems()) ADD_FAILURE() << p.ToString();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(data.ContentDir(), GameData::DefaultContentDir());
    EXPECT_FALSE(data.Items().empty());
}

TEST(GameData, TankSizesAreIndexedByTheirIdAndGrow) {
    const GameData& data = GameData::Shared();
    const auto& sizes = data.AquariumSizes();
    // Must abort on a wrong count, because the loop below indexes slots 0 to 4 directly.
    ASSERT_EQ(sizes.size(), 5u);
    const char* names[] = {"AquariumNameNano", "AquariumNameSmall", "AquariumNameMedium", "AquariumNameBig",
                           "AquariumNameHuge"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // A tank size's position in the list is its id, and both the size lookup and the tank item
        // lookup take that same number.
        EXPECT_EQ(sizes[static_cast<size_t>(i)]->AquariumId(), i);
        EXPECT_EQ(data.FindAquariumSO(i), sizes[static_cast<size_t>(i)]);
        AquariumPlaceableItem* tank = data.FindTankItem(i);
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(tank->Name(), names[i]);
        EXPECT_EQ(tank->AquariumSO(), sizes[static_cast<size_t>(i)]);
        // Slot 0 has no smaller neighbour; from slot 1 on, each capacity must be strictly larger
        // than the one before, so two equal sizes fail as well.
        if (i > 0) {
            EXPECT_GT(sizes[static_cast<size_t>(i)]->WaterCapacity(), sizes[static_cast<size_t>(i - 1)]->WaterCapacity());
        }
    }
    // Ids run from 0 to 4, so 5 is the first one past the end and gives null rather than a
    // neighbouring tank.
    EXPECT_EQ(data.FindAquariumSO(5), nullptr);
}

TEST(GameData, DevicesCarryTheNamesTheRulesCompare) {
    const GameData& data = GameData::Shared();
    // This lookup goes by item id and checks the type too, while the thermometer below is found by
    // its name and cast by hand.
    auto* heater = data.FindItemAs<PlaceableItem>("heater");
    ASSERT_NE(heater, nullptr);
    EXPECT_EQ(heater->ItemCategory(), ItemCategory::Temperature);
    // The comparison is exact and lower case: an item named "Thermometer" still carries the base
    // name "thermometer".
    EXPECT_EQ(heater->baseItemName, "heater");
    auto* thermometer = dynamic_cast<PlaceableItem*>(data.FindItemByName("Thermometer"));
    ASSERT_NE(thermometer, nullptr);
    EXPECT_EQ(thermometer->baseItemName, "thermometer");

    // Collected into a set so the order of the catalogue doesn't matter; only the ids themselves
    // are fixed.
    std::set<int> filterIds;
    for (Item* item : data.Items())
        if (item->ItemCategory() == ItemCategory::Filters) filterIds.insert(data.GetSaveId(item));
    // These ids are far apart because a save id is a fixed slot. Moving a filter to close the gap
    // would make this fail.
    EXPECT_EQ(filterIds, (std::set<int>{32, 121, 122}));
    // Slots between the filters are retired and hand out nothing.
    EXPECT_EQ(data.GetItemBySaveId(100), nullptr);
    EXPECT_EQ(data.GetItemBySaveId(32)->ItemCategory(), ItemCategory::Filters);
    // Negative ids and ids past the end return null, so a caller can pass in a number without
    // checking its range first.
    EXPECT_EQ(data.GetItemBySaveId(-1), nullptr);
    EXPECT_EQ(data.GetItemBySaveId(100000), nullptr);
}

TEST(GameData, FoodItemsHaveTheirDiet) {
    const GameData& data = GameData::Shared();
    auto food = std::count_if(data.Items().begin(), data.Items().end(),
                              [](Item* i) { return ItemCategoryExtensions::IsFood(i->ItemCategory()); });
    // Counted by category, whereas the loop below selects by class; together they tie the food
    // categories to the food type.
    EXPECT_EQ(food, 2);
    for (Item* item : data.Items()) {
        auto* f = dynamic_cast<FishFoodPlaceableItem*>(item);
        if (!f) continue;
        // The diet has to agree with the category: a carnivore food feeds carnivores, and any
        // other item of this class must be herbivore food.
        EXPECT_EQ(f->NutritionType(), f->ItemCategory() == ItemCategory::FishFoodCarnivore ? NutritionType::Carnivore
                                                                                          : NutritionType::Herbivore);
        EXPECT_GT(f->FoodAmountContained(), 0.0f);
    }
}

TEST(GameData, SpeciesAreFoundByNumberAndByItem) {
    const GameData& data = GameData::Shared();
    const auto& fish = data.AllFish().allFishScriptables;
    ASSERT_EQ(fish.size(), 8u);
    int salt = 0;
    std::set<NutritionType> diets;
    // The species number equals the position in the list, so species i must come back from
    // FindFish(i) and from its own placeable item.
    for (size_t i = 0; i < fish.size(); ++i) {
        SCOPED_TRACE(fish[i]->name);
        EXPECT_EQ(data.FindFish(static_cast<int>(i)), fish[i]);
        // Checked before use, since the water type below is read through this pointer.
        ASSERT_NE(fish[i]->FishPlaceableItem(), nullptr);
        EXPECT_EQ(data.FindFishByItem(fish[i]->FishPlaceableItem()), fish[i]);
        EXPECT_EQ(fish[i]->MaxLevel(), 3);
        // Loading leaves the totals ready for the creatures.
        EXPECT_EQ(fish[i]->MaxSatisfaction(), fish[i]->levelUpData.back().RequiredTotalSatisfaction);
        // Zero would satisfy the equality above if the totals had never been computed, so the
        // value must also be positive.
        EXPECT_GT(fish[i]->MaxSatisfaction(), 0);
        if (fish[i]->FishPlaceableItem()->waterType == WaterType::Salt) ++salt;
        diets.insert(fish[i]->NutritionType());
    }
    EXPECT_EQ(salt, 2);
    // Eight species share exactly three distinct diets; the set drops the repeats.
    EXPECT_EQ(diets.size(), 3u);

    // A goldfish wants cooler water than a discus.
    FishScriptable* goldfish = data.FindFishByItem(data.FindItemByName("FishNameGoldFish"));
    FishScriptable* discus = data.FindFishByItem(data.FindItemByName("FishNameSymphysodon"));
    // Both lookups go by name and can give null, so the pointers are checked before their
    // temperatures are read.
    ASSERT_TRUE(goldfish && discus);
    // The goldfish's upper limit lies below the discus's lower one, so the ranges don't overlap
    // and no single temperature suits both.
    EXPECT_LT(goldfish->maxTemperature, discus->minTemperature);

    for (PlantScriptable* plant : data.AllPlants().allPlantScriptables) {
        SCOPED_TRACE(plant->name);
        ASSERT_NE(plant->PlantPlaceableItem(), nullptr);
        EXPECT_EQ(data.FindPlantByItem(plant->PlantPlaceableItem()), plant);
        ASSERT_NE(plant->GetLevelUpDataByLevel(1), nullptr);
    }
    // A null item, or an item that belongs to no species such as the heater, gives null instead of
    // a default species.
    EXPECT_EQ(data.FindFishByItem(nullptr), nullptr);
    EXPECT_EQ(data.FindPlantByItem(data.FindItem("heater")), nullptr);
}

TEST(GameData, LevelTableAndTextsAreLoaded) {
    const GameData& data = GameData::Shared();
    const PlayerLevelTable& levels = data.PlayerLevels();
    EXPECT_GE(levels.levelData.size(), 18u);
    // Guards the front() calls below, which are undefined on an empty list.
    ASSERT_FALSE(levels.itemsByLevelData.empty());
    EXPECT_EQ(levels.itemsByLevelData.front().level, 1);
    EXPECT_FALSE(levels.itemsByLevelData.front().aquariums.empty());  // a first tank is buyable

    // The same lookup accepts a full language name here and a short code on the next line.
    const TextTable* en = data.FindTextTable("English");
    const TextTable* pl = data.FindTextTable("pl");
    ASSERT_TRUE(en && pl);
    ASSERT_NE(pl->Find("HeaterName"), nullptr);
    EXPECT_EQ(*pl->Find("HeaterName"), "Grzałka");
    // An unknown key gives null, not an empty text, so the caller can tell a missing entry from a
    // blank one.
    EXPECT_EQ(en->Find("NoSuchKey"), nullptr);
}

TEST(GameData, SharedInstanceIsReplaceableAndResetBetweenTests) {
    // Changes an item inside the shared data itself; without the reset below, the 42 would leak
    // into whatever reads the heater next.
    GameData::Shared().FindItem("heater")->SetRequiredLevel(42);
    // What the test runner does between cases: the next user gets freshly loaded data.
    engine::StaticsRegistry::ResetAll();
    EXPECT_EQ(GameData::Shared().FindItem("heater")->RequiredLevel(), 0);

    auto replacement = std::make_unique<GameData>();
    // Kept before the move, because the unique_ptr is empty once ownership has passed to
    // SetShared.
    GameData* raw = replacement.get();
    GameData::SetShared(std::move(replacement));
    EXPECT_EQ(&GameData::Shared(), raw);
    // A default-constructed GameData has loaded nothing, so even the heater is absent. This shows
    // that the replacement is used as it is and not filled from the folder.
    EXPECT_EQ(GameData::Shared().FindItem("heater"), nullptr);
}

TEST(GameDataLoader, BrokenFileIsReportedWithItsPathAndTheRestLoads) {
    testing::TempContent content;
    // Replaces the whole file with text cut off in the middle of an object, so nothing in it can
    // be parsed.
    content.Write("items/soil.json", "{ \"items\": [ { \"id\": \"soil_sand\", ");
    // This file stays valid JSON. Three neighbouring items each get a different mistake: a wrong
    // type, an unknown category and an unknown field, so one bad item must not hide the next.
    content.EditJson("items/decorations.json", [](nlohmann::json& d) {
        d["items"][0]["itemCost"] = "cheap";
        d["items"][1]["itemCategory"] = "Rockz";
        d["items"][2]["colour"] = "#FFFFFF";
    });
    engine::LogCapture log;
    std::unique_ptr<GameData> data = GameData::Load(content.dir());

    std::string soil = content.Path("items/soil.json").string();
    std::string decorations = content.Path("items/decorations.json").string();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, soil + ": not valid JSON"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, decorations + ": items[0] (shell_flat): itemCost must be a number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "items[1] (shell_orange): unknown itemCategory \"Rockz\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "items[2] (shell_red): unknown field colour"));
    // Every problem is logged as one error, so the two counts have to match.
    EXPECT_EQ(static_cast<size_t>(log.Count(engine::LogLevel::Error)), data->Problems().size());
    // Everything else is there.
    EXPECT_NE(data->FindItem("heater"), nullptr);
    // A bad field costs only that field and the item survives, while the unparsable soil file
    // loses all of its items.
    EXPECT_NE(data->FindItem("shell_flat"), nullptr);
    EXPECT_EQ(data->FindItem("soil_sand"), nullptr);
    EXPECT_EQ(data->AllFish().allFishScriptables.size(), 8u);
}

TEST(GameDataLoader, MissingFolderIsOneProblem) {
    engine::LogCapture log;
    std::unique_ptr<GameData> data = GameData::Load("/nonexistent/aquarium/content");
    // The missing root is reported once, not once for each file expected in it, and the result is
    // still a usable, empty object.
    ASSERT_EQ(data->Problems().size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "/nonexistent/aquarium/content: content folder does not exist"));
    EXPECT_TRUE(data->Items().empty());
}

}  // namespace
}  // namespace game
