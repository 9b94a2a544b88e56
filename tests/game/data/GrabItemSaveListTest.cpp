// Save identifiers are indices into the shipped catalogue: they must keep naming the same items.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/data/GameData.h"
#include "game/data/GrabItemSaveList.h"

namespace game {
namespace {

// No inventory is assigned here, so the component works on the shared catalogue, and waking it
// also registers it as the global instance.
TEST(GrabItemSaveList, IdentifiersAreCatalogueIndices) {
    auto* list = engine::GameObject::Create("Save ids")->AddComponent<GrabItemSaveList>();
    ASSERT_EQ(GrabItemSaveList::grabItemSaveList.get(), list);
    GameData& data = GameData::Shared();

    struct Case {
        const char* itemId;
        int saveId;
    };
    // Each pair is checked both ways, item to id and id to item. Changing a number here would mean
    // that existing saves name another item.
    for (Case c : {Case{"tank_nano", 0}, Case{"filter_sponge", 32}, Case{"sculpture_sunken_ship", 40},
                   Case{"filter_hang_on", 121}, Case{"filter_canister", 122}}) {
        Item* item = data.FindItem(c.itemId);
        ASSERT_NE(item, nullptr) << c.itemId;
        EXPECT_EQ(list->GetItemID(item), c.saveId) << c.itemId;
        EXPECT_EQ(list->GetItemToSpawn(c.saveId), item) << c.itemId;
    }
    EXPECT_EQ(list->GetItemID(nullptr), -1);
    EXPECT_EQ(list->GetItemToSpawn(-1), nullptr);
    // The list size is the first index past the end.
    EXPECT_EQ(list->GetItemToSpawn(static_cast<int>(list->allItemsStaticID.size())), nullptr);
}

TEST(GrabItemSaveList, ItemOutsideTheCatalogueHasNoIdentifier) {
    Inventory small("Small");
    Item* guppy = GameData::Shared().FindItem("fish_guppy");
    Item* nano = GameData::Shared().FindItem("tank_nano");
    // The catalogue holds only the nano tank, at index 0.
    small.Items() = {nano};
    engine::GameObject* go = engine::GameObject::Create("Save ids");
    {
        // Set the catalogue before the component wakes, as a scene build does.
        engine::BuildScope build;
        go->AddComponent<GrabItemSaveList>()->staticIDInventory = &small;
    }
    // Read only after the build scope has closed, since that is when the component wakes and
    // registers itself.
    GrabItemSaveList* list = GrabItemSaveList::grabItemSaveList.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemID(nano), 0);
    // The guppy exists in the shared data, but the assigned inventory takes its place, so the
    // guppy has no id.
    EXPECT_EQ(list->GetItemID(guppy), -1);

    engine::GameObject* second = engine::GameObject::Create("Save ids copy");
    second->AddComponent<GrabItemSaveList>();
    // A second component asks for its own object to be destroyed and leaves the first one
    // registered.
    EXPECT_TRUE(second->IsDestroyRequested());
    EXPECT_EQ(GrabItemSaveList::grabItemSaveList.get(), list);
}

}  // namespace
}  // namespace game
