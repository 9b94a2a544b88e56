// The tank's contents tracker: registration rules per kind, counts, queries and the save record lists.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/session/HudRefresh.h"
#include "tests/game/aquarium/TankTestKit.h"

using game::GrabItem;
using game::IsAquariumEmpty;
using game::ItemCategory;
using tanktest::MakePlaced;

namespace {

// Gives each test an empty tracker on an object of its own. No frames are run in these tests, so
// counts and lists have to be up to date as soon as a call returns.
class ContentsTracker : public ::testing::Test {
protected:
    void SetUp() override {
        tracker = engine::GameObject::Create("Tank")->AddComponent<IsAquariumEmpty>();
    }
    IsAquariumEmpty* tracker = nullptr;
};

TEST_F(ContentsTracker, EachKindGoesIntoItsLists) {
    // What one registration should lead to: placed tells whether the object enters the decoration
    // lists, and the other three are the expected answers of the device queries.
    struct Case {
        const char* id;
        ItemCategory category;
        bool placed, filter, heater, thermometer;
    };
    // The heater and the thermometer share the Temperature category, yet each must answer only its
    // own query, so the category alone cannot decide the list. Soil and tools are counted but
    // never placed.
    const Case cases[] = {
        {"filter_sponge", ItemCategory::Filters, true, true, false, false},
        {"heater", ItemCategory::Temperature, true, false, true, false},
        {"thermometer", ItemCategory::Temperature, true, false, false, true},
        {"plant_echinodorus", ItemCategory::FreshPlants, true, false, false, false},
        {"plant_caulerpa", ItemCategory::SaltPlants, true, false, false, false},
        {"stone_big_red", ItemCategory::Rocks, true, false, false, false},
        {"sculpture_sunken_ship", ItemCategory::Sculptures, true, false, false, false},
        {"misc_amphora", ItemCategory::Misc, true, false, false, false},
        {"reef_sea_fan", ItemCategory::Reef, true, false, false, false},
        {"soil_sand", ItemCategory::Soil, false, false, false, false},
        {"sea_salt", ItemCategory::AquariumTools, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each row gets its own tracker; with the fixture's shared one, a filter from the first
        // row would make the later filter checks true.
        auto* t = engine::GameObject::Create("Tank")->AddComponent<IsAquariumEmpty>();
        GrabItem* g = MakePlaced(c.id);
        // Confirms that the item data agrees with the row before the category is used to look up
        // the count.
        ASSERT_EQ(g->GetItemCategory(), c.category);
        t->AddItemInAquarium(g);
        EXPECT_EQ(t->GetItemsCount(c.category), 1);
        // The general list takes every kind, including those that stay out of the decoration
        // lists.
        ASSERT_EQ(t->_grabItemsList.size(), 1u);
        EXPECT_EQ(t->GetDecorationsList().size(), c.placed ? 1u : 0u);
        EXPECT_EQ(t->GetDecorationsIDList().size(), c.placed ? 1u : 0u);
        EXPECT_EQ(t->CheckAnyFilterWorkInAquarium(), c.filter);
        EXPECT_EQ(t->CheckAnyHeaterWorkInAquarium(), c.heater);
        EXPECT_EQ(t->CheckAnyThermometerInAquarium(), c.thermometer);
        // The decoration lists are empty for the other kinds, so reading index 0 is valid only
        // here.
        if (c.placed) {
            EXPECT_EQ(t->GetDecorationsList()[0].get(), g->gameObject());
            // The ID list holds numeric save ids looked up through the asset, not the text ids
            // used in the table.
            EXPECT_EQ(t->GetDecorationsIDList()[0], game::GameData::Shared().GetSaveId(g->objectAssetItem));
        }
    }
}

TEST_F(ContentsTracker, SecondRegistrationOfAPlacedObjectIsIgnored) {
    GrabItem* rock = MakePlaced("stone_big_red");
    tracker->AddItemInAquarium(rock);
    // The repeat must be caught before anything is updated: the count has to stay at 1 along with
    // both lists.
    tracker->AddItemInAquarium(rock);
    EXPECT_EQ(tracker->GetDecorationsList().size(), 1u);
    EXPECT_EQ(tracker->_grabItemsList.size(), 1u);
    EXPECT_EQ(tracker->GetItemsCount(ItemCategory::Rocks), 1);
    EXPECT_EQ(tracker->DecorationsCount(), 1);
}

// Soil never enters the decoration lists, and a repeat is not rejected for it: the same object
// registered twice gives a count of 2 and two entries in the general list.
TEST_F(ContentsTracker, ObjectsOutsideTheListedKindsCountEveryTime) {
    GrabItem* soil = MakePlaced("soil_gravel");
    tracker->AddItemInAquarium(soil);
    tracker->AddItemInAquarium(soil);
    EXPECT_EQ(tracker->GetItemsCount(ItemCategory::Soil), 2);
    EXPECT_EQ(tracker->_grabItemsList.size(), 2u);
    EXPECT_TRUE(tracker->GetDecorationsList().empty());
}

TEST_F(ContentsTracker, MissingObjectOnlyRequestsARefresh) {
    // The request counter is static and may already have been raised by other tests, so only the
    // difference counts: one request for each of the two calls.
    const int before = game::HudRefresh::RequestCount();
    tracker->AddItemInAquarium(nullptr);
    tracker->SubtractItemFromAquarium(nullptr);
    EXPECT_EQ(game::HudRefresh::RequestCount(), before + 2);
    // The map must stay empty, without even a zero entry created for a category.
    EXPECT_TRUE(tracker->categoryItemsCount.empty());
    EXPECT_TRUE(tracker->_grabItemsList.empty());
}

TEST_F(ContentsTracker, EveryRegistrationAndRemovalRequestsAHudRefresh) {
    int heard = 0;
    game::HudRefresh::Requested().Add([&] { ++heard; });
    GrabItem* rock = MakePlaced("stone_big_red");
    tracker->AddItemInAquarium(rock);
    tracker->AddItemInAquarium(rock);  // ignored, still refreshes
    tracker->SubtractItemFromAquarium(rock);
    // Three requests: the registration, the ignored repeat and the removal. A refresh does not
    // depend on whether the contents changed.
    EXPECT_EQ(heard, 3);
}

TEST_F(ContentsTracker, ThermometerRegistersAndUnregistersInAllThreeLists) {
    GrabItem* thermometer = MakePlaced("thermometer");
    // Cleared first, so that finding it true afterwards can only come from the registration.
    thermometer->isInCorrectPlace = false;
    tracker->AddItemInAquarium(thermometer);
    EXPECT_TRUE(tracker->CheckAnyThermometerInAquarium());
    ASSERT_EQ(tracker->GetThermometrManagerList().size(), 1u);
    // This list holds the ThermometerManager component, whereas GetHeaterObjects holds the game
    // object itself.
    EXPECT_EQ(tracker->GetThermometrManagerList()[0].get(), thermometer->gameObject()->GetComponent<game::ThermometerManager>());
    EXPECT_EQ(tracker->GetDecorationsList().size(), 1u);
    EXPECT_EQ(tracker->GetDecorationsIDList().size(), 1u);
    EXPECT_TRUE(thermometer->isInCorrectPlace);

    // Removal has to clear the thermometer list, the decoration list and the ID list together; an
    // entry left in one of them would put the save records out of step.
    tracker->SubtractItemFromAquarium(thermometer);
    EXPECT_FALSE(tracker->CheckAnyThermometerInAquarium());
    EXPECT_TRUE(tracker->GetDecorationsList().empty());
    EXPECT_TRUE(tracker->GetDecorationsIDList().empty());
    EXPECT_TRUE(tracker->_grabItemsList.empty());
    EXPECT_EQ(tracker->GetItemsCount(ItemCategory::Temperature), 0);
}

TEST_F(ContentsTracker, HeaterAndFilterLeaveTheirListsWhenRemoved) {
    GrabItem* heater = MakePlaced("heater");
    GrabItem* filter = MakePlaced("filter_canister");
    tracker->AddItemInAquarium(heater);
    tracker->AddItemInAquarium(filter);
    ASSERT_EQ(tracker->GetHeaterObjects().size(), 1u);
    EXPECT_EQ(tracker->GetHeaterObjects()[0], heater->gameObject());

    // The heater was registered first, so removing it moves the filter from index 1 to index 0 in
    // both the decoration and ID lists.
    tracker->SubtractItemFromAquarium(heater);
    EXPECT_FALSE(tracker->CheckAnyHeaterWorkInAquarium());
    EXPECT_TRUE(tracker->CheckAnyFilterWorkInAquarium());
    ASSERT_EQ(tracker->GetDecorationsList().size(), 1u);
    EXPECT_EQ(tracker->GetDecorationsList()[0].get(), filter->gameObject());
    // The ID that remains must belong to the canister filter. Dropping the last entry instead of
    // the matching one would leave the heater's ID beside the filter's object.
    EXPECT_EQ(tracker->GetDecorationsIDList()[0], 122);

    tracker->SubtractItemFromAquarium(filter);
    EXPECT_FALSE(tracker->CheckAnyFilterWorkInAquarium());
    EXPECT_TRUE(tracker->GetDecorationsIDList().empty());
}

// Both flags start false, so the test separates the two paths: registering a filter sets its flag,
// while registering a rock leaves it as it was.
TEST_F(ContentsTracker, DevicesAreMarkedInPlaceButDecorationsAreNotTouched) {
    GrabItem* filter = MakePlaced("filter_sponge");
    GrabItem* rock = MakePlaced("stone_big_red");
    filter->isInCorrectPlace = false;
    rock->isInCorrectPlace = false;
    tracker->AddItemInAquarium(filter);
    tracker->AddItemInAquarium(rock);
    EXPECT_TRUE(filter->isInCorrectPlace);
    EXPECT_FALSE(rock->isInCorrectPlace);
}

TEST_F(ContentsTracker, TwoSculpturesAndOneWood) {
    tracker->AddItemInAquarium(MakePlaced("sculpture_sunken_ship"));
    tracker->AddItemInAquarium(MakePlaced("sculpture_ancient_column"));
    tracker->AddItemInAquarium(MakePlaced("wood_dry_branch"));
    // DecorationsCount gives 1 for these three objects while GetTotalDecorationCount gives 3, so
    // the two are not interchangeable.
    EXPECT_EQ(tracker->DecorationsCount(), 1);
    EXPECT_EQ(tracker->GetTotalDecorationCount(), 3);
}

TEST_F(ContentsTracker, SaltPlantsCountAsPlants) {
    tracker->AddItemInAquarium(MakePlaced("plant_caulerpa"));
    tracker->AddItemInAquarium(MakePlaced("plant_vallisneria"));
    // Plants are added up over both categories, 1 salt and 1 fresh, while the count of each
    // category stays separate.
    EXPECT_EQ(tracker->PlantsCount(), 2);
    EXPECT_EQ(tracker->GetItemsCount(ItemCategory::SaltPlants), 1);
    EXPECT_EQ(tracker->GetItemsCount(ItemCategory::FreshPlants), 1);
    EXPECT_EQ(tracker->GetPlacedPlants().size(), 2u);
}

// Counts go by category but lists go by object. Removing an unregistered shell lowers the Shells
// count from 1 to 0, while the shell that was registered stays in the decoration list.
TEST_F(ContentsTracker, UnregisteringAStrangerOnlyTouchesTheCounts) {
    GrabItem* kept = MakePlaced("shell_flat");
    tracker->AddItemInAquarium(kept);
    tracker->SubtractItemFromAquarium(MakePlaced("shell_red"));
    EXPECT_EQ(tracker->GetItemsCount(ItemCategory::Shells), 0);  // floored, not removed
    EXPECT_EQ(tracker->GetDecorationsList().size(), 1u);
    // With the count already at 0, another removal must not take it to -1.
    tracker->SubtractItemFromAquarium(MakePlaced("shell_red"));
    EXPECT_EQ(tracker->GetItemsCount(ItemCategory::Shells), 0);
    // An absent category stays absent.
    tracker->SubtractItemFromAquarium(MakePlaced("wood_trunk_moss"));
    // Looks for the key itself, since a zero entry created by the removal would be hard to tell
    // from a missing one by its count.
    EXPECT_EQ(tracker->categoryItemsCount.count(ItemCategory::Wood), 0u);
}

TEST_F(ContentsTracker, DecorationCheckOfAMissingObjectLogs) {
    engine::LogCapture log;
    EXPECT_FALSE(IsAquariumEmpty::IsGrabItemDecoration(nullptr));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Grab item is null, can't check if it's a decoration!"));
    // Reef pieces pass this check and misc items do not, although both kinds enter the decoration
    // lists. It is a narrower question than whether an object is placed.
    EXPECT_TRUE(IsAquariumEmpty::IsGrabItemDecoration(MakePlaced("reef_brain_coral")));
    EXPECT_FALSE(IsAquariumEmpty::IsGrabItemDecoration(MakePlaced("misc_treasure_chest")));
}

// Each object is given a different trait, so that every record list can be checked at the index
// where that object was registered: filter 0, plant 1, rock 2.
TEST_F(ContentsTracker, RecordListsOfAFilterAPlantAndARock) {
    GrabItem* filter = MakePlaced("filter_sponge");
    GrabItem* plant = MakePlaced("plant_hygrophila");
    GrabItem* rock = MakePlaced("stone_medium_conical");
    filter->transform()->SetLocalPosition({0.1f, 0.2f, 0.3f});
    // The plant and the rock are changed through their parent, the holder, while the filter is
    // moved itself. This keeps the object's own position list apart from the holder lists.
    plant->transform()->parent()->SetLocalPosition({-0.2f, 0, 0.05f});
    rock->transform()->parent()->SetLocalScale({1.5f, 1.5f, 1.5f});
    rock->itemCost = 12.5f;
    rock->isItemDirty = true;
    tracker->AddItemInAquarium(filter);
    tracker->AddItemInAquarium(plant);
    tracker->AddItemInAquarium(rock);

    // IDs come out in registration order, and all the other record lists have to follow that same
    // order, because an entry is matched to its object by index alone.
    EXPECT_EQ(tracker->GetDecorationsIDList(), (std::vector<int32_t>{32, game::GameData::Shared().GetSaveId(plant->objectAssetItem), 31}));
    auto positions = tracker->GetDecorationsPositionList();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0], engine::Vector3(0.1f, 0.2f, 0.3f));
    auto holderPositions = tracker->GetDecorationsParentPositionList();
    ASSERT_EQ(holderPositions.size(), 3u);
    EXPECT_EQ(holderPositions[1], engine::Vector3(-0.2f, 0, 0.05f));
    auto holderScales = tracker->GetDecorationsPatentScaleList();
    ASSERT_EQ(holderScales.size(), 3u);
    EXPECT_EQ(holderScales[2], engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(tracker->GetDecorationsRotationList().size(), 3u);
    EXPECT_EQ(tracker->GetDecorationParentRotationList().size(), 3u);
    EXPECT_EQ(tracker->GetDecorationsIsStaticList(), (std::vector<bool>{false, false, false}));
    auto costs = tracker->GetItemCostList();
    ASSERT_EQ(costs.size(), 3u);
    EXPECT_FLOAT_EQ(costs[2], 12.5f);
    EXPECT_EQ(tracker->GetItemDirtyList(), (std::vector<bool>{false, false, true}));
    // Objects that are not heaters still fill their slot, with 0, so that the list keeps its
    // length.
    EXPECT_EQ(tracker->GetHeaterTemperatureList(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(tracker->GetIsPlantDeadList(), (std::vector<bool>{false, false, false}));
    auto satisfaction = tracker->GetPlantsSatisfactionData();
    auto plannedDeath = tracker->GetPlantPlannedDeathData();
    // The sizes are asserted before indexing, so a short list ends the test instead of being read
    // past its end.
    ASSERT_EQ(satisfaction.size(), 3u);
    ASSERT_EQ(plannedDeath.size(), 3u);
    EXPECT_EQ(satisfaction[0], "");
    EXPECT_EQ(satisfaction[2], "");
    EXPECT_EQ(plannedDeath[0], "");
    EXPECT_EQ(plannedDeath[2], "");
}

// An object of a kind that is counted but not placed (soil) registered between two placed ones:
// every record list still has one entry per placed object.
TEST_F(ContentsTracker, RecordListsStayAlignedAroundAnObjectThatIsOnlyCounted) {
    // Three objects are registered but only two are placed. A list that took an entry for the soil
    // would have 3 entries and move the plant from index 1 to index 2, pairing it with the wrong
    // record.
    tracker->AddItemInAquarium(MakePlaced("stone_medium_conical"));
    tracker->AddItemInAquarium(MakePlaced("soil_gravel"));
    tracker->AddItemInAquarium(MakePlaced("plant_hygrophila"));
    ASSERT_EQ(tracker->_grabItemsList.size(), 3u);
    const size_t placed = tracker->GetDecorationsIDList().size();
    ASSERT_EQ(placed, 2u);
    const auto satisfaction = tracker->GetPlantsSatisfactionData();
    EXPECT_EQ(satisfaction.size(), placed);
    EXPECT_EQ(tracker->GetPlantPlannedDeathData().size(), placed);
    EXPECT_EQ(tracker->GetItemDirtyList().size(), placed);
    EXPECT_EQ(tracker->GetIsPlantDeadList().size(), placed);
}

TEST_F(ContentsTracker, HeaterTemperatureListReadsTheSetting) {
    GrabItem* rock = MakePlaced("stone_small_round_gray");
    GrabItem* heater = MakePlaced("heater");
    heater->SetHeaterTemperature(26);
    tracker->AddItemInAquarium(rock);
    tracker->AddItemInAquarium(heater);
    // The rock registered first supplies the 0, and the heater's setting of 26 follows at its own
    // index.
    EXPECT_EQ(tracker->GetHeaterTemperatureList(), (std::vector<int32_t>{0, 26}));
}

}  // namespace
