// The shop's rules with the real content: the status line and buy button in each tank state, the
// tank details and fish facts with both unit systems, titles, locked tiles; and the purchase
// dispatcher: half-to-even prices, refusals, devices into their holders, soil into the tank, two
// purchases from two presses, the save a second later.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interaction/ListOfItemBought.h"
#include "game/aquarium/AquariumDeviceHolders.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/PutSoil.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumPlaceableItem.h"
#include "game/data/FishScriptable.h"
#include "game/data/Inventory.h"
#include "game/data/ItemInstance.h"
#include "engine/core/Application.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/ItemIcons.h"
#include "game/scenes/ItemIconBaker.h"
#include "game/interaction/InventoryUsageExample.h"
#include "game/interaction/ItemPanel.h"
#include "game/economy/NewItemsManager.h"
#include "game/interaction/ShopEconomy.h"
#include "game/localization/LocalizedTexts.h"
#include "game/session/PrefKeys.h"
#include "tests/game/interaction/ShopTestKit.h"

using game::ItemPanel;
using game::LocalizedTexts;

namespace {

// Builds a free-standing item panel with just the widgets these tests read, wired by hand. The
// pointers own nothing: the objects belong to the runtime, so a Panel is of no use once the
// runtime has been reset.
struct Panel {
    ItemPanel* panel = nullptr;
    engine::Text* status = nullptr;
    engine::Button* buy = nullptr;
    engine::Text* minTemp = nullptr;
    engine::Text* capacity = nullptr;
    engine::Text* water = nullptr;
    engine::Text* name = nullptr;
    Panel() {
        auto* go = engine::GameObject::Create("ItemPanel");
        panel = go->AddComponent<ItemPanel>();
        auto text = [go](const char* n) { return engine::GameObject::Create(n, go->transform())->AddComponent<engine::Text>(); };
        status = text("Status");
        minTemp = text("MinTemp");
        capacity = text("Capacity");
        water = text("Water");
        name = text("Name");
        buy = engine::GameObject::Create("Buy", go->transform())->AddComponent<engine::Button>();
        panel->itemCostText = status;
        panel->buyButton = buy;
        panel->minTempText = minTemp;
        panel->capacityValueText = capacity;
        panel->waterCapacityLabel = water;
        panel->itemName = name;
        panel->itemPanel = engine::GameObject::Create("Root", go->transform());
        panel->inventoryItemPoint = engine::GameObject::Create("Anchor")->transform();
    }
    // Opens the panel with the item's localized name and its model, so the status, facts and
    // preview come from the real content. The id must exist, because the item is dereferenced
    // straight away.
    void Show(const char* id) {
        auto* item = shoptest::Item(id);
        panel->OpenItemPanel(nullptr, item, LocalizedTexts::Get(item->Name()), item->PhysicalRepresentation());
    }
};

// World and panel are optionals so that one test can tear both down and build them again. Each
// test starts through SetUp with a tank on the bench, no device or fish added by the fixture and a
// balance of 200.
class Shop : public ::testing::Test {
public:
    std::optional<shoptest::World> world;
    std::optional<Panel> panel;
    shoptest::World& w() { return *world; }
    Panel& p() { return *panel; }
    void SetUp() override { Fresh(); }
    // A new world from a clean runtime (each case of a table starts from nothing).
    void Fresh() {
        // The order matters. The old panel and world hold raw pointers into the runtime, so they
        // go before the reset. The new world then registers the content before the panel is built,
        // and the money is set last so that every case counts from 200.
        panel.reset();
        world.reset();
        engine::Runtime::Get().Reset();
        world.emplace();
        panel.emplace();
        game::SavedValueBetweenScenes::SetMoney(200);
    }
    // Clears only the two static references to the bench tank. The tank object itself stays in the
    // world and w().tank still points to it.
    void NoTank() {
        game::DesignerBenchEMpty::DesignerAquarium = nullptr;
        game::DesignerBenchEMpty::DesignerAquariumScript = nullptr;
    }
    // Raises the wanted amount to one above the present count before each step, so fish join one
    // at a time: from an empty school with n = 2 the amounts are 1, then 2. With n = 0 nothing
    // changes.
    void AddFish(int n) {
        game::SchoolController* school = w().tank->GetSchoolController();
        for (int i = 0; i < n; ++i) {
            school->_childAmount = school->FishCount() + 1;
            school->IncreaseFishAmount();
        }
    }
    // Puts a device into the tank without a purchase: the model is instantiated under the tank and
    // its GrabItem is registered with the tank's contents directly. No money moves, so the panel
    // cases depend on the tank's state alone.
    void Install(const char* id) {
        auto* item = shoptest::Item(id);
        engine::GameObject* holder = engine::Runtime::Get().Instantiate(item->PhysicalRepresentation(), w().tank->transform());
        w().tank->IsAquariumEmpty()->AddItemInAquarium(holder->GetComponentInChildren<game::GrabItem>());
    }
};

// The buyable status line of a catalogue item.
std::string Buy(const char* id) {
    // Uses the panel's own number formatter and the catalogue price, so the expected text follows
    // a price change without an edit here.
    return LocalizedTexts::Get("TextBuy") + " <sprite=0>" + ItemPanel::FloatText(shoptest::Item(id)->itemCost);
}
// Drops the fraction, while the dispatcher's PriceOf rounds half to even: a price of 3.5 would
// give 3 here and 4 there. The balance sums below therefore rely on whole catalogue prices for the
// items they buy.
int Cost(const char* id) { return static_cast<int>(shoptest::Item(id)->itemCost); }

TEST_F(Shop, StatusLineAndBuyButtonFollowTheTank) {
    // The expected status is stored as a finished string when the table is built, after SetUp has
    // registered the content, so it stays valid when Fresh rebuilds the world. The setup function
    // gets the fixture as an argument and runs after Fresh.
    struct Case { const char* what; std::function<void(Shop&)> setup; const char* item; std::string status; bool buyable; };
    // The fish rows sit on both sides of the limit: at maxFishCount another fish is refused, at
    // one fewer it still sells. The device rows show that a refusal goes by kind: a heater leaves
    // the thermometer on sale, but a sponge filter blocks a different filter model.
    const Case cases[] = {
        {"no tank: a heater", [](Shop& s) { s.NoTank(); }, "heater", LocalizedTexts::Get("TextMissingAquarium"), false},
        {"no tank: a tank", [](Shop& s) { s.NoTank(); }, "tank_nano", Buy("tank_nano"), true},
        {"a tank: another tank", [](Shop&) {}, "tank_small", LocalizedTexts::Get("AlreadyBoughtItem"), false},
        {"no fish: food", [](Shop&) {}, "food_carnivore", LocalizedTexts::Get("TextMissingFish"), false},
        {"a fish: food", [](Shop& s) { s.AddFish(1); }, "food_carnivore", Buy("food_carnivore"), true},
        {"working heater: heater", [](Shop& s) { s.Install("heater"); }, "heater", LocalizedTexts::Get("AlreadyBoughtItem"), false},
        {"working heater: thermometer", [](Shop& s) { s.Install("heater"); }, "thermometer", Buy("thermometer"), true},
        {"full tank: a fish", [](Shop& s) { s.AddFish(s.w().tank->AquariumSO()->maxFishCount); }, "fish_guppy",
         LocalizedTexts::Get("TextNoSpace"), false},
        {"room left: a fish", [](Shop& s) { s.AddFish(s.w().tank->AquariumSO()->maxFishCount - 1); }, "fish_guppy", Buy("fish_guppy"), true},
        {"a filter: another filter", [](Shop& s) { s.Install("filter_sponge"); }, "filter_hang_on",
         LocalizedTexts::Get("AlreadyBoughtItem"), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Without a new world, fish, devices or a cleared bench from one row would decide the
        // status in the next.
        Fresh();
        k.setup(*this);
        p().Show(k.item);
        EXPECT_EQ(p().status->text(), k.status);
        EXPECT_EQ(p().buy->interactable(), k.buyable);
    }
}

TEST_F(Shop, FishFactsInBothUnitsTankDetailsAndTitles) {
    struct Case { bool imperial; std::string minTemp, capacity; };
    const game::FishScriptable* guppy = game::GameData::Shared().FindFishByItem(shoptest::Item("fish_guppy"));
    ASSERT_NE(guppy, nullptr);
    // The list is evaluated once, before the first Fresh registers the content again, so guppy is
    // read only while the strings are made. Gallons lose their fraction: a 40 litre minimum gives
    // 40 / 3.785 = 10.57 and reads 10Gal.
    for (const Case& k : {Case{false, std::to_string(guppy->minTemperature) + "°C", std::to_string(guppy->minAquariumCapacity) + "L"},
                          Case{true, std::to_string(guppy->minTemperature * 9 / 5 + 32) + "°F",
                               std::to_string(static_cast<int>(guppy->minAquariumCapacity / 3.785f)) + "Gal"}}) {
        Fresh();
        // Set after Fresh, which creates a new editor manager, and before Show, because the panel
        // writes its texts as it opens.
        game::AquariumEditorManager::aquariumEditorManager->isInchANdFahrenheitEnabled = k.imperial;
        p().Show("fish_guppy");
        EXPECT_EQ(p().minTemp->text(), k.minTemp);
        EXPECT_EQ(p().capacity->text(), k.capacity);
        // Stops the test when there is no preview, since the next line dereferences it.
        ASSERT_NE(p().panel->PreviewModel(), nullptr);
        EXPECT_EQ(p().panel->PreviewModel()->layer(), ItemPanel::PreviewLayer);
    }
    // The half degree has to take part in the conversion: 24.5 * 9 / 5 + 32 = 76.1, which gives
    // 76. Cutting the input to 24 first would give 75.2 and so 75.
    EXPECT_EQ(ItemPanel::ToFahrenheit(24.5f), 76);
    EXPECT_EQ(ItemPanel::TitleCase("neon tetra"), "Neon tetra");
    // The first letter takes two bytes in UTF-8, so raising the first byte on its own would not
    // produce the capital. The cases around it show that later words keep their small letter and
    // that an existing capital is left alone.
    EXPECT_EQ(ItemPanel::TitleCase("ćma"), "Ćma");
    EXPECT_EQ(ItemPanel::TitleCase("Already"), "Already");

    p().Show("tank_medium");
    // The imperial flag from the last pass of the loop is still on, since no Fresh ran in between,
    // yet a tank's water volume is expected in litres. The cast result is dereferenced, so
    // tank_medium has to be an AquariumPlaceableItem.
    EXPECT_EQ(p().water->text(), std::to_string(shoptest::Item("tank_medium") ? 
        dynamic_cast<const game::AquariumPlaceableItem*>(shoptest::Item("tank_medium"))->AquariumSO()->waterCapacity : 0) + "L");
}

TEST_F(Shop, LockedTilesCannotBeClickedAndShowTheirLevel) {
    auto* go = engine::GameObject::Create("Tile");
    auto* tile = go->AddComponent<game::GUIItem>();
    // The tile's parts are wired by hand before Initialize, which sets the button, lock, level
    // label and icon colour from the item.
    tile->_button = go->AddComponent<engine::Button>();
    tile->lockObject = engine::GameObject::Create("Lock", go->transform());
    tile->unlockAtLevelLabel = engine::GameObject::Create("Level", go->transform())->AddComponent<engine::Text>();
    tile->_icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
    tile->lockedIconColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    game::PlaceableItem locked;
    // A local item with a set level keeps the test independent of the catalogue's levels. The
    // first half needs the stored player level to be below 3.
    locked.SetRequiredLevel(3);
    auto* small = &locked;
    tile->Initialize(small);
    EXPECT_FALSE(tile->_button->interactable());
    EXPECT_TRUE(tile->lockObject->activeSelf());
    EXPECT_EQ(tile->unlockAtLevelLabel->text(), std::to_string(small->RequiredLevel()));
    EXPECT_EQ(tile->_icon->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    // Stores exactly the required level, 3 for 3, to show that the limit is inclusive. Initialize
    // is then called again so that the tile works out its lock from the new level.
    engine::PlayerPrefs::SetInt(game::PrefKeys::PlayerLevel, small->RequiredLevel());
    tile->Initialize(small);
    EXPECT_TRUE(tile->_button->interactable());
    EXPECT_FALSE(tile->lockObject->activeSelf());
}

// The dispatcher listening to an equipped-item slot, as the shop wires it.
struct Dispatch {
    // The slot lives inside this object and the buyer keeps a pointer to it, so the buyer must
    // never outlast the Dispatch.
    game::ItemInstance slot{"Equipped"};
    game::InventoryUsageExample* buyer = nullptr;
    Dispatch() {
        auto* go = engine::GameObject::Create("Purchases");
        // The object is off while the component is added, so the slot is already assigned when
        // activation lets the buyer start listening. Activating it earlier would start it without
        // a slot.
        go->SetActive(false);
        buyer = go->AddComponent<game::InventoryUsageExample>();
        buyer->_currentlyEquippedItem = &slot;
        go->SetActive(true);
    }
    ~Dispatch() {
        // The destructor body runs before the members are destroyed, so the buyer goes while the
        // slot it listens to still exists.
        if (buyer) engine::DestroyImmediate(buyer->gameObject());
    }
    // Equipping an item is the purchase: the slot reports the new instance and the buyer acts on
    // it before the call returns. The slot wants a non-const item, hence the cast on the
    // catalogue's const pointer.
    void Buy(const char* id) { slot.SetInstance(const_cast<game::PlaceableItem*>(shoptest::Item(id))); }
};

TEST_F(Shop, PricesRoundHalfToEvenAndAShortBalanceIsRefused) {
    struct Price { float cost; int charged; };
    // Both halves go to the even neighbour, 2.5 down to 2 and 3.5 up to 4, which rules out plain
    // rounding up and truncation alike. The halves are exact in a float, so no representation
    // error decides the result.
    for (const Price k : {Price{2.5f, 2}, Price{3.5f, 4}, Price{2.4f, 2}, Price{150.0f, 150}}) {
        game::PlaceableItem item;
        item.itemCost = k.cost;
        EXPECT_EQ(game::InventoryUsageExample::PriceOf(item), k.charged) << k.cost;
    }
    Dispatch d;
    engine::LogCapture log;
    // One coin short of the price, the closest balance that must still be refused.
    game::SavedValueBetweenScenes::SetMoney(299);
    d.Buy("filter_canister");  // 300
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Not enough money!"));
    EXPECT_EQ(game::ShopEconomy::Balance(), 299);
    EXPECT_FALSE(w().tank->IsAquariumEmpty()->CheckAnyFilterWorkInAquarium());
    // Runs past the one-second save delay, so a save scheduled by the refused purchase would have
    // shown in the log by now. The message looked for is the one a save leaves in this world.
    w().RunSeconds(1.5f);
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "aquarium manager null")) << "a refusal saves nothing";
}

TEST_F(Shop, DevicesGoIntoTheirHoldersAndAreRegistered) {
    Dispatch d;
    d.Buy("heater");
    d.Buy("thermometer");
    d.Buy("filter_sponge");
    // Three purchases in a row each take their own price from the starting 200, so the last one
    // must still be affordable after the first two.
    EXPECT_EQ(game::ShopEconomy::Balance(), 200 - Cost("heater") - Cost("thermometer") - Cost("filter_sponge"));
    game::IsAquariumEmpty* contents = w().tank->IsAquariumEmpty();
    EXPECT_TRUE(contents->CheckAnyHeaterWorkInAquarium());
    EXPECT_TRUE(contents->CheckAnyThermometerInAquarium());
    EXPECT_TRUE(contents->CheckAnyFilterWorkInAquarium());
    game::AquariumDeviceHolders* holders = contents->DeviceHolders();
    for (const auto& grab : contents->_grabItemsList) {
        ASSERT_TRUE(grab);
        EXPECT_TRUE(grab->transform()->IsChildOf(w().tank->transform()));
        // Whatever is neither heater nor thermometer is taken for a filter, which holds because
        // only these three devices were bought. Buying another kind of device above would need its
        // own branch here.
        engine::GameObject* expected = grab->GetBaseItemName() == "heater"        ? holders->HeaterHolder()
                                       : grab->GetBaseItemName() == "thermometer" ? holders->ThermometerHolder()
                                                                                  : holders->FilterHolder();
        EXPECT_NEAR(engine::Vector3::Distance(grab->GetGrabItemHolder()->transform()->position(), expected->transform()->position()),
                    0.0f, 1e-4f) << grab->GetBaseItemName();
    }
}

TEST_F(Shop, SoilPoursIntoTheTankEachPressBuysAgainAndTheSaveFollowsASecondLater) {
    Dispatch d;
    engine::LogCapture log;
    // The same item is put into the slot twice without clearing it. Each assignment must count as
    // a purchase, so the slot has to report an instance equal to the one it already holds.
    d.Buy("soil_gravel");
    d.Buy("soil_gravel");
    EXPECT_EQ(game::ShopEconomy::Balance(), 200 - 2 * Cost("soil_gravel")) << "two presses, two purchases";
    auto* soil = w().tank->GetPutSoil()->newGround->GetComponent<engine::MeshRenderer>();
    // The tank wears its own copy of the look (at its own tiling); the texture says which look it is.
    EXPECT_EQ(soil->sharedMaterial()->mainTexture(), game::SoilLooks::All()[1]->mainTexture()) << "the bought soil is in the tank";
    // Index 1 is the gravel's place in the list of looks, the same list the test world gives the
    // editor manager. Reordering the looks would make this expectation point at another soil.
    EXPECT_EQ(soil->sharedMaterial()->mainTextureScale(), game::SoilLooks::All()[1]->mainTextureScale());
    // The two runs bracket the delay: after 0.9 s nothing is saved yet, after 1.1 s in all the
    // save has run. Both purchases happen before any frame passes, so they share the same starting
    // moment.
    w().RunSeconds(0.9f);
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "aquarium manager null"));
    w().RunSeconds(0.2f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "aquarium manager null"));
}

TEST_F(Shop, ABoughtToolIsGivenOnceKeptInThePreferencesAndShownAsBought) {
    Dispatch d;
    // A second panel with no widgets wired is enough, because CanBuy and StatusText are asked
    // directly and the panel is never opened.
    game::ItemPanel& panel = *engine::GameObject::Create("Panel")->AddComponent<game::ItemPanel>();
    // One tool goes by three spellings: the catalogue id tool_scraper, the base name scraper used
    // here, and Scraper as the key of the owned tools and the saved list.
    EXPECT_TRUE(panel.CanBuy(game::ItemCategory::AquariumTools, "scraper"));
    d.Buy("tool_scraper");
    EXPECT_EQ(game::ShopEconomy::Balance(), 200 - Cost("tool_scraper")) << "the price is taken";
    EXPECT_TRUE(game::ListOfItemBought::CheckItemIsBought("Scraper")) << "and the tool given";
    EXPECT_FALSE(game::ListOfItemBought::CheckItemIsBought("Sponge"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::PrefKeys::OwnedTools), "Scraper");
    EXPECT_FALSE(panel.CanBuy(game::ItemCategory::AquariumTools, "scraper"));
    EXPECT_EQ(panel.StatusText(game::ItemCategory::AquariumTools), LocalizedTexts::Get("AlreadyBoughtItem"));

    // The capture starts after the first purchase, so the message checked below can come only from
    // the second press.
    engine::LogCapture log;
    d.Buy("tool_scraper");
    EXPECT_EQ(game::ShopEconomy::Balance(), 200 - Cost("tool_scraper")) << "an owned tool is not paid for again";
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "The tool tool_scraper is already owned"));
    d.Buy("tool_camera");
    // The saved list is joined with a bar and does not follow the order of purchase: the scraper
    // was bought first, yet the camera stands before it.
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::PrefKeys::OwnedTools), "Camera|Scraper");

    // A new start reads them back; a name the game does not know is skipped.
    engine::PlayerPrefs::SetString(game::PrefKeys::OwnedTools, "Camera|Rake|Scraper");
    // The dictionary is static and would still hold both tools. It is emptied before the new
    // component is created, so what that component reports can come only from the preferences.
    game::ListOfItemBought::itemsDictionary.clear();
    engine::GameObject::Create("Tools")->AddComponent<game::ListOfItemBought>();
    EXPECT_TRUE(game::ListOfItemBought::CheckItemIsBought("Camera"));
    EXPECT_TRUE(game::ListOfItemBought::CheckItemIsBought("Scraper"));
    EXPECT_FALSE(game::ListOfItemBought::CheckItemIsBought("Salt"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Skipping the unknown tool 'Rake' in OwnedTools"));
}

// Buying a decoration only starts placement, and the price is taken when the placement is
// confirmed. The balance is therefore checked while placing, after cancelling and after
// confirming.
TEST_F(Shop, DecorationsWaitForPlacementBeforeTheyCost) {
    Dispatch d;
    d.Buy("stone_small_round_gray");
    ASSERT_TRUE(w().placement->IsPlacing());
    EXPECT_EQ(game::ShopEconomy::Balance(), 200);
    // Ends the placement without a charge and frees the controller, so the next purchase can be
    // seen to start a placement of its own.
    w().placement->CancelPlacement();
    EXPECT_EQ(game::ShopEconomy::Balance(), 200);
    for (const char* ornament : {"sculpture_ancient_column", "misc_amphora"}) {
        d.Buy(ornament);
        ASSERT_TRUE(w().placement->IsPlacing()) << ornament << " is placed, not just paid for";
        w().placement->CancelPlacement();
    }
    EXPECT_EQ(game::ShopEconomy::Balance(), 200);
    d.Buy("plant_vallisneria");
    ASSERT_TRUE(w().placement->IsPlacing());
    w().placement->ConfirmPlacement();
    EXPECT_EQ(game::ShopEconomy::Balance(), 200 - Cost("plant_vallisneria"));
}

TEST_F(Shop, CatalogueFillingIgnoresMissingAndRepeatedItems) {
    game::Inventory shop("Shop");
    auto* go = engine::GameObject::Create("Filler");
    auto* filler = go->AddComponent<game::NewItemsManager>();
    // The filler works on this local inventory through a pointer, so it has to be destroyed before
    // the inventory goes out of scope.
    filler->mainInventory = &shop;
    engine::LogCapture log;
    filler->AddItemToInventory(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Trying to add null item!"));
    game::PlaceableItem high, low, alsoLow;
    high.SetRequiredLevel(4);
    low.SetRequiredLevel(1);
    alsoLow.SetRequiredLevel(1);
    auto* a = &high;
    auto* b = &low;
    filler->AddItemToInventory(a);
    filler->AddItemToInventory(b);
    filler->AddItemToInventory(a);
    filler->AddItemToInventory(&alsoLow);
    // Five calls leave three entries: the null and the second high are dropped. The two items of
    // level 1 are both kept, so a repeat is judged by the object and not by its level.
    ASSERT_EQ(shop.Items().size(), 3u);
    filler->SortInventoryByLevel();
    // The items went in as high (4), low (1), alsoLow (1). Sorting moves high to the end and
    // leaves low before alsoLow, the order in which they were added.
    EXPECT_EQ(shop.Items(), (std::vector<game::Item*>{b, &alsoLow, a})) << "by level, stable within a level";
    // Destroying the filler takes its items back out of the inventory. Here they are locals of the
    // test, so pointers left behind would dangle.
    engine::DestroyImmediate(go);
    EXPECT_TRUE(shop.Items().empty()) << "nothing run-time stays in the catalogue";
}

}  // namespace

namespace {

TEST_F(Shop, EveryCatalogueItemHasAModelToDrawItsIconFromAndTheIconCacheFollowsTheContent) {
    const std::vector<std::string> ids = game::ItemIconBaker::IconItems();
    EXPECT_EQ(ids.size(), game::GameData::Shared().Items().size()) << "every item has a model to draw its icon from";
    // Without a renderer nothing is baked and every item still has a picture to show.
    EXPECT_FALSE(game::ItemIcons::HasAtlas());
    for (game::Item* item : game::GameData::Shared().Items()) EXPECT_TRUE(game::ItemIcons::SpriteFor(*item)) << item->id;

    // Taken twice over unchanged content, because a fingerprint that varied between calls would
    // never match a cached atlas.
    const uint64_t before = game::ItemIconBaker::ContentFingerprint();
    EXPECT_EQ(game::ItemIconBaker::ContentFingerprint(), before) << "the same content, the same atlas";
    auto* rock = const_cast<game::PlaceableItem*>(shoptest::Item("stone_small_round_gray"));
    const engine::Color colour = rock->modelHint.color;
    rock->modelHint.color = engine::Color(0.1f, 0.9f, 0.1f, 1);
    const uint64_t after = game::ItemIconBaker::ContentFingerprint();
    // The item is shared with the whole catalogue, so its colour is put back as soon as the second
    // fingerprint is taken, before the results are compared.
    rock->modelHint.color = colour;
    EXPECT_NE(after, before) << "a changed model bakes a new atlas";
    engine::Application::SetPersistentDataPath("/tmp/aq-icons");
    EXPECT_NE(game::ItemIconBaker::CachePath(before), game::ItemIconBaker::CachePath(after));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the path begins with the data folder.
    EXPECT_EQ(game::ItemIconBaker::CachePath(before).rfind("/tmp/aq-icons/", 0), 0u) << "kept in the data folder";
}

}  // namespace
