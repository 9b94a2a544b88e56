// Categories, their predicates, the item lists and the chosen-item slot.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "game/data/AquariumSO.h"
#include "game/data/FishFoodPlaceableItem.h"
#include "game/data/Inventory.h"
#include "game/data/ItemCategory.h"
#include "game/data/ItemInstance.h"
#include "game/data/PlaceableItem.h"

namespace game {
namespace {

using E = ItemCategoryExtensions;

// One expected row per category. The rows below are filled by position, so the order of these
// fields is also the order of the table's columns; swapping two flags would compile and silently
// test the wrong predicate.
struct CategoryRow {
    int number;
    const char* name;
    bool aquarium, decoration, plant, fish, food, singleDevice;
};

// The whole table: numbers, names and the six predicates.
constexpr std::array<CategoryRow, 19> kCategories = {{
    {0, "None", false, false, false, false, false, false},
    {1, "AquariumsRect", true, false, false, false, false, false},
    {2, "Filters", false, false, false, false, false, true},
    {3, "FishFoodCarnivore", false, false, false, false, true, false},
    {4, "FreshFish", false, false, false, true, false, false},
    {5, "FreshPlants", false, false, true, false, false, false},
    {6, "Misc", false, false, false, false, false, false},
    {7, "Reef", false, true, false, false, false, false},
    {8, "Rocks", false, true, false, false, false, false},
    {9, "SaltFish", false, false, false, true, false, false},
    {10, "SaltPlants", false, false, true, false, false, false},
    {11, "Sculptures", false, false, false, false, false, false},
    {12, "Shells", false, true, false, false, false, false},
    {13, "Soil", false, false, false, false, false, false},
    {14, "Temperature", false, false, false, false, false, true},
    {15, "Wood", false, true, false, false, false, false},
    {16, "AquariumTools", false, false, false, false, false, false},
    {17, "Backgrounds", false, false, false, false, false, false},
    {18, "FishFoodHerbivore", false, false, false, false, true, false},
}};

// Runs each row in both directions, name to value and value to name, and then through all six
// predicates. A category added to the enumeration needs its own row here to be covered.
TEST(ItemCategory, NumbersNamesAndPredicatesFollowTheTable) {
    for (const CategoryRow& row : kCategories) {
        SCOPED_TRACE(row.name);
        auto parsed = ParseItemCategory(row.name);
        // The parsed value is dereferenced on the next line, so an unknown name has to end the
        // test here.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(static_cast<int>(*parsed), row.number);
        auto c = static_cast<ItemCategory>(row.number);
        EXPECT_EQ(ItemCategoryName(c), row.name);
        EXPECT_EQ(E::IsAquarium(c), row.aquarium);
        EXPECT_EQ(E::IsDecoration(c), row.decoration);
        EXPECT_EQ(E::IsPlant(c), row.plant);
        EXPECT_EQ(E::IsFish(c), row.fish);
        EXPECT_EQ(E::IsFood(c), row.food);
        EXPECT_EQ(E::IsSinglePurchaseDevice(c), row.singleDevice);
    }
}

TEST(ItemCategory, ValuesOutsideTheEnumerationAreNothing) {
    // 19 is the first number after the last category and -1 lies just below the first, so both
    // edges are covered along with values far outside.
    for (int n : {-1, 19, 42, 1000}) {
        auto c = static_cast<ItemCategory>(n);
        EXPECT_FALSE(E::IsDecoration(c)) << n;
        EXPECT_FALSE(E::IsAquarium(c) || E::IsPlant(c) || E::IsFish(c) || E::IsFood(c) || E::IsSinglePurchaseDevice(c)) << n;
        EXPECT_EQ(ItemCategoryName(c), "Unknown");
    }
    EXPECT_FALSE(ParseItemCategory("rocks").has_value());  // names are exact
}

// The caller owns the item. Inventories in these tests hold plain pointers, so the returned
// unique_ptr must stay alive as long as the list that refers to it.
std::unique_ptr<PlaceableItem> MakeItem(const char* id, ItemCategory c, int level = 0) {
    auto item = std::make_unique<PlaceableItem>();
    item->id = id;
    item->itemCategory = c;
    item->SetRequiredLevel(level);
    return item;
}

// Turns a list into ids so that a failed comparison prints readable names; an empty slot becomes
// "-" instead of being dereferenced.
std::vector<std::string> Ids(const std::vector<Item*>& items) {
    std::vector<std::string> ids;
    for (Item* i : items) ids.push_back(i ? i->id : "-");
    return ids;
}

TEST(Inventory, ItemsInCategoryKeepListOrderAndSkipEmptySlots) {
    Inventory empty;
    EXPECT_TRUE(empty.GetItemsInCategory(ItemCategory::None).empty());

    auto rock1 = MakeItem("rock1", ItemCategory::Rocks);
    auto shell = MakeItem("shell", ItemCategory::Shells);
    auto rock2 = MakeItem("rock2", ItemCategory::Rocks);
    auto unset = MakeItem("unset", ItemCategory::None);
    Inventory list;
    // Five slots, one of them empty, with the two rocks separated so that the order of the result
    // can be seen.
    list.Items() = {rock1.get(), nullptr, shell.get(), rock2.get(), unset.get()};
    EXPECT_EQ(Ids(list.GetItemsInCategory(ItemCategory::Rocks)), (std::vector<std::string>{"rock1", "rock2"}));
    // Asking for None finds the item whose category is None, but not the null slot: an empty slot
    // is not an item without a category.
    EXPECT_EQ(Ids(list.GetItemsInCategory(ItemCategory::None)), (std::vector<std::string>{"unset"}));
    EXPECT_TRUE(list.GetItemsInCategory(ItemCategory::Wood).empty());
    // A new list each call: changing one does not touch the inventory.
    list.GetItemsInCategory(ItemCategory::Rocks).clear();
    // Still five, because the empty slot counts towards the size.
    EXPECT_EQ(list.Items().size(), 5u);
}

TEST(Inventory, SortByLevelIsStable) {
    auto a = MakeItem("a", ItemCategory::Rocks, 3);
    auto b = MakeItem("b", ItemCategory::Rocks, 1);
    auto c = MakeItem("c", ItemCategory::Rocks, 3);
    auto d = MakeItem("d", ItemCategory::Rocks, 1);
    auto e = MakeItem("e", ItemCategory::Rocks, 2);
    Inventory list;
    list.Items() = {a.get(), b.get(), c.get(), d.get(), e.get()};
    list.SortByAscendingLevel();
    // Levels are a3, b1, c3, d1, e2. Sorted they give 1, 1, 2, 3, 3, and within a level the
    // earlier entry stays first: b before d, a before c.
    EXPECT_EQ(Ids(list.Items()), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
}

TEST(Inventory, IndexLookupsTreatRetiredSlotsAsEmpty) {
    auto a = MakeItem("a", ItemCategory::Rocks);
    auto stranger = MakeItem("x", ItemCategory::Rocks);
    Inventory list;
    // Slot 0 is retired but still takes up its index, which is why the item after it has index 1
    // and not 0.
    list.Items() = {nullptr, a.get()};
    EXPECT_EQ(list.IndexOf(a.get()), 1);
    EXPECT_EQ(list.IndexOf(stranger.get()), -1);
    // A search for null gives -1 even though slot 0 holds null, so an empty slot is never reported
    // as a match.
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(list.At(0), nullptr);
    EXPECT_EQ(list.At(1), a.get());
    // Index 2 is one past the end. At() answers null for it, the same as for a retired slot, so
    // callers can't tell the two apart.
    EXPECT_EQ(list.At(2), nullptr);
    EXPECT_EQ(list.At(-1), nullptr);
}

TEST(ItemInstance, StoresBeforeNotifyingEvenForEmptyOrRepeatedValues) {
    ItemInstance slot;
    auto item = MakeItem("a", ItemCategory::Rocks);
    std::vector<Item*> seen;
    std::vector<Item*> storedDuringCall;
    // The listener reads the slot back while it is being called, which shows whether the new value
    // was stored before or after the notification.
    slot.OnInstanceChanged.Add([&](Item* i) {
        seen.push_back(i);
        storedDuringCall.push_back(slot.Instance());
    });
    slot.SetInstance(item.get());
    // Setting the same item again must notify again: there is no check for an unchanged value.
    slot.SetInstance(item.get());
    slot.SetInstance(nullptr);
    // Three calls give three notifications, with null passed on like any other value.
    EXPECT_EQ(seen, (std::vector<Item*>{item.get(), item.get(), nullptr}));
    // Equal lists mean that at each call the slot already held the value being announced.
    // Notifying first would leave this list one step behind.
    EXPECT_EQ(storedDuringCall, seen);
    EXPECT_EQ(slot.Instance(), nullptr);
}

// Pins the values an object has before anything is assigned. Changing a default in the class
// changes every object that relies on it.
TEST(ItemDefaults, UnauthoredValues) {
    AquariumSO tank;
    // The three limits on contents start at 10, while the id and the capacity start at 0.
    EXPECT_EQ(tank.MaxDecorationsCount(), 10);
    EXPECT_EQ(tank.MaxFishCount(), 10);
    EXPECT_EQ(tank.MaxPlantsCount(), 10);
    EXPECT_EQ(tank.AquariumId(), 0);
    EXPECT_EQ(tank.WaterCapacity(), 0);

    FishFoodPlaceableItem food;
    EXPECT_EQ(food.FoodAmountContained(), 10.0f);
    EXPECT_EQ(food.Name(), "New item");
    EXPECT_EQ(food.ItemCategory(), ItemCategory::None);
}

}  // namespace
}  // namespace game
