/*
 * Turns a change of the equipped item into a purchase. BuyItem starts it through the clicked tile,
 * and the listener added in OnEnable carries the new item to OnCurrentlyEquippedItemChanged, which
 * does the checks, the charge and the effect in that order. Placed items leave before the charge
 * and hand their price to the placement controller. The tank comes from shared statics of
 * DesignerBenchEMpty, read afresh for a purchase and null when there is none.
 */
#include "game/interaction/InventoryUsageExample.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "game/aquarium/AquariumDeviceHolders.h"
#include "game/aquarium/BuyAquarium.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/TankController.h"
#include "game/aquarium/SoilBag.h"
#include "game/creatures/EditPlayerBag.h"
#include "game/creatures/PutFishToAquarium.h"
#include "game/creatures/UseFishFood.h"
#include "game/data/FishFoodPlaceableItem.h"
#include "game/data/GameData.h"
#include "game/data/ItemInstance.h"
#include "game/data/PlaceableItem.h"
#include "game/data/PlantScriptable.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/HandTool.h"
#include "game/interaction/ListOfItemBought.h"
#include "game/interaction/InAquariumPlacementController.h"
#include "game/interaction/ItemPanel.h"
#include "game/interaction/ShopEconomy.h"
#include "game/interaction/TakeOffBackground.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/services/AudioManager.h"
#include "game/session/HudRefresh.h"

namespace game {

namespace {

TankController* CurrentTank() {
    return DesignerBenchEMpty::DesignerAquarium ? DesignerBenchEMpty::DesignerAquariumScript.get() : nullptr;
}

// What the item's model template carries, read from a throw-away copy of it.
template <typename T, typename Fn>
void WithTemplate(const PlaceableItem& item, Fn&& use) {
    engine::GameObject* copy = engine::Runtime::Get().Instantiate(item.PhysicalRepresentation());
    if (!copy) {
        engine::Log::Error("Can't find the model " + item.PhysicalRepresentation() + " of " + item.id);
        return;
    }
    // The copy is switched off, so the component search below has to include inactive objects.
    copy->SetActive(false);
    // The callback runs before the copy is destroyed, so it must take what it needs at once and
    // keep no pointer to the component.
    if (T* found = copy->GetComponentInChildren<T>(true)) use(*found);
    engine::Destroy(copy);
}

}  // namespace

// Ties go to the even number: 10.5 costs 10 and 11.5 costs 12.
int InventoryUsageExample::PriceOf(const Item& item) { return engine::Mathf::RoundToInt(item.itemCost); }

void InventoryUsageExample::OnEnable() {
    // The slot is read once, here, so it has to be set before this component is enabled; without
    // it nothing is subscribed.
    if (!_currentlyEquippedItem) return;
    engine::Ref<InventoryUsageExample> self = this;
    _listener = _currentlyEquippedItem->OnInstanceChanged.Add([self](Item* item) {
        if (self) self->OnCurrentlyEquippedItemChanged(item);
    });
}

void InventoryUsageExample::OnDisable() {
    // Undoes OnEnable. A listener left behind would make the next enable add a second one, and one
    // purchase would then be charged twice.
    if (_currentlyEquippedItem) _currentlyEquippedItem->OnInstanceChanged.Remove(_listener);
    _listener = 0;
}

void InventoryUsageExample::BuyItem() {
    // Purchase first, panel second: the panel's delayed refresh then judges the item against the
    // tank as the purchase left it.
    if (GUIItem* tile = currentGUIItem.get()) tile->BuyItem();
    if (auto* panel = engine::FindObjectOfType<ItemPanel>(true)) panel->RefreshInventoryItemView();
}

void InventoryUsageExample::OnCurrentlyEquippedItemChanged(Item* newEquippedItem) {
    if (!newEquippedItem) return;
    // Compares the unrounded cost, so at a balance of 10 an item of 10.5 is refused even though
    // its price rounds to 10.
    if (newEquippedItem->itemCost > static_cast<float>(ShopEconomy::Balance())) {
        engine::Log::Info("Not enough money!");
        return;
    }
    auto* item = dynamic_cast<PlaceableItem*>(newEquippedItem);
    if (!item) return;
    const int price = PriceOf(*item);
    TankController* tank = CurrentTank();
    const ItemCategory category = item->ItemCategory();
    GuiInventory* shop = engine::FindObjectOfType<GuiInventory>(true);

    // Sculptures and the other ornaments are placed like rocks and shells (charging for them and
    // placing nothing would take the money for no object).
    const bool placed = ItemCategoryExtensions::IsDecoration(category) || ItemCategoryExtensions::IsPlant(category) ||
                        category == ItemCategory::Sculptures || category == ItemCategory::Misc;
    if (placed) {
        // Starting size for the placement: the level 1 size for a plant whose data is found, 0 for
        // anything else.
        float scale = 0.0f;
        if (ItemCategoryExtensions::IsPlant(category)) {
            const PlantScriptable* plant = GameData::Shared().FindPlantByItem(item);
            const LevelUpData* first = plant ? plant->GetLevelUpDataByLevel(1) : nullptr;
            if (first) scale = first->perLevelSize;
        }
        GameplaySystems* systems = GameplaySystems::Get();
        InAquariumPlacementController* placement = systems ? systems->InAquariumPlacementController() : nullptr;
        if (!placement || !tank) {
            engine::Log::Warning("No tank or placement to put " + item->id + " into");
            return;
        }
        // The price travels with the placement, so this path must return before Charge or the item
        // would be paid for twice.
        placement->StartPlacement(price, item, tank, scale, nullptr);
        if (shop) shop->CloseInventory();
        return;
    }

    // A tool is given once; one the tool bar does not know is not sold.
    const std::optional<HandTool> tool = HandTools::Of(*item);
    // The order inside the brackets matters: the registry name is read only when a tool was found.
    // Passing this test also guarantees that the AquariumTools case below can dereference tool.
    if (category == ItemCategory::AquariumTools &&
        (!tool || ListOfItemBought::CheckItemIsBought(std::string(HandTools::Info(*tool).registryName)))) {
        engine::Log::Info(tool ? "The tool " + item->id + " is already owned" : "The item " + item->id + " is no hand tool");
        return;
    }
    // Any refusal has to stand above this line, since nothing below gives the money back.
    ShopEconomy::Charge(price);
    // Null when there is no tank or the tank has no contents object; the device cases test it
    // before picking a holder.
    AquariumDeviceHolders* holders = tank && tank->IsAquariumEmpty() ? tank->IsAquariumEmpty()->DeviceHolders() : nullptr;
    switch (category) {
        case ItemCategory::Temperature:
            // Temperature covers two devices with separate holders: the exact name "Thermometer"
            // picks one, and every other name goes to the heater holder.
            if (holders) BuyDevice(*item, item->Name() == "Thermometer"
                                              ? holders->ThermometerHolder() : holders->HeaterHolder(), tank);
            break;
        case ItemCategory::Filters:
            if (holders) BuyDevice(*item, holders->FilterHolder(), tank);
            break;
        case ItemCategory::FishFoodHerbivore:
        case ItemCategory::FishFoodCarnivore:
            if (auto* food = dynamic_cast<FishFoodPlaceableItem*>(item); food && tank && tank->UseFishFood()) {
                tank->UseFishFood()->StartFishFeeding(food->nutritionType, food->foodAmountContained);
            }
            break;
        case ItemCategory::SaltFish:
        case ItemCategory::FreshFish:
            if (tank && tank->PutFishToAquarium()) {
                // The fish is read from the bag component inside the model, hence the template
                // copy. The lambda runs before WithTemplate returns, so it uses the tank just
                // tested.
                WithTemplate<EditPlayerBag>(*item, [tank](EditPlayerBag& bag) { tank->PutFishToAquarium()->StartFishPutting(bag.Fish()); });
            }
            break;
        case ItemCategory::AquariumsRect:
            if (AudioManager* audio = AudioManager::audioManagerInstance.get()) audio->PlaySoundOneShotInAudioManager("BuyItem");
            WithTemplate<BuyAquarium>(*item, [](BuyAquarium& buy) { buy.ShowNewAquarium(); });
            break;
        case ItemCategory::Soil:
            // A bag of soil goes into the current tank (it used to take the price and do nothing).
            if (tank && tank->GetPutSoil()) {
                WithTemplate<SoilBag>(*item, [tank](SoilBag& bag) { tank->GetPutSoil()->SetSoilType(bag.soilMaterialNumber); });
            }
            break;
        case ItemCategory::Backgrounds:
            // A background goes up on the tank's back wall worth its price (it used to take the
            // price and hang nothing).
            if (tank) TakeOffBackground::HangBought(*tank, *item, price);
            break;
        case ItemCategory::AquariumTools:
            // A bought tool joins the tool bar (it used to take the price and give nothing).
            ListOfItemBought::GiveTool(std::string(HandTools::Info(*tool).registryName));
            break;
        default:
            break;
    }
    // Only charged purchases get here; the placement path has already returned without asking for
    // a save.
    StartCoroutine(DelayedSave());
    HudRefresh::Request();
}

// Builds the device under its holder to take over the holder's pose, then moves it under the tank.
// A missing holder or tank ends it before anything is created.
void InventoryUsageExample::BuyDevice(const PlaceableItem& item, engine::GameObject* holder, TankController* tank) {
    if (!holder || !tank) return;
    engine::GameObject* device = engine::Runtime::Get().Instantiate(item.PhysicalRepresentation(), holder->transform());
    if (!device) {
        engine::Log::Error("Can't find the model " + item.PhysicalRepresentation() + " of " + item.id);
        return;
    }
    device->transform()->SetLocalPosition(engine::Vector3::zero());
    device->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (auto* grab = device->GetComponentInChildren<GrabItem>(); grab && tank->IsAquariumEmpty()) {
        tank->IsAquariumEmpty()->AddItemInAquarium(grab);
    }
    // Keeps the world pose while changing parent. Done before the two resets above, it would put
    // the device at the tank's origin instead of the holder's place.
    device->transform()->SetParent(tank->transform(), true);
}

engine::Routine InventoryUsageExample::DelayedSave() {
    // The save manager is looked up after the wait, so if there is none by then the save is
    // skipped.
    co_await engine::WaitForSeconds(SaveDelay);
    if (DesignerSaveManager* saves = DesignerSaveManager::designerSaveManager.get()) saves->SaveGameValues();
}

}  // namespace game
