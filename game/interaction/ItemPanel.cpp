/*
 * Shows one item at a time and judges whether it can be bought in the current tank. OpenItemPanel
 * builds the preview first, because the diet icons, the temperature and capacity labels and the
 * recorded base name come out of that step. CanBuy stores the category and base name it was asked
 * about, and Refresh later repeats the verdict from those two fields. So the button and the status
 * line follow the last recorded item, also when a delayed refresh runs after the player has moved
 * on to another one.
 */
#include "game/interaction/ItemPanel.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/EditPlayerBag.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/creatures/SetFishCorrectSize.h"
#include "game/data/AquariumPlaceableItem.h"
#include "game/data/AquariumSO.h"
#include "game/data/FishFoodPlaceableItem.h"
#include "game/data/FishScriptable.h"
#include "game/data/Item.h"
#include "game/data/PlantScriptable.h"
#include "game/interaction/CorrectInventoryTransform.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/HandTool.h"
#include "game/interaction/ItemIcons.h"
#include "game/interaction/ListOfItemBought.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

// Static, so it is shared by all panels and outlives them; the reset below puts it back to closed.
bool ItemPanel::isPanelOpen = false;

namespace {
engine::StaticReset g_reset([] { ItemPanel::isPanelOpen = false; });

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->SetText(s);
}
bool ImperialUnits() {
    AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager;
    return editor && editor->isInchANdFahrenheitEnabled;
}
TankController* CurrentTank() {
    return DesignerBenchEMpty::DesignerAquarium ? DesignerBenchEMpty::DesignerAquariumScript.get() : nullptr;
}
// Changes only objects that carry a MeshRenderer, inactive ones included. Callers that need the
// root on the layer too set it themselves.
void PutOnLayer(engine::GameObject* root, int layer) {
    if (!root) return;
    for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) r->gameObject()->SetLayer(layer);
}
}  // namespace

std::string ItemPanel::FloatText(float value) {
    char buf[32];
    // Writes the shortest digits that read back as the same float, without a terminating zero,
    // which is why the string is built from the range up to end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// The cast drops the fraction: 26 gives 46.8 + 32 = 78.8 and shows as 78.
int ItemPanel::ToFahrenheit(float celsius) { return static_cast<int>(celsius * 9.0f / 5.0f + 32.0f); }

// Plain ASCII names change in their first byte only. Other names are matched against the table by
// their leading bytes, so "łosoś" becomes "Łosoś", and a name starting with a letter outside the
// table comes back unchanged.
std::string ItemPanel::TitleCase(const std::string& name) {
    if (name.empty()) return name;
    // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then pass
    // the ASCII test.
    const unsigned char c0 = static_cast<unsigned char>(name[0]);
    if (c0 < 0x80) {
        std::string out = name;
        if (c0 >= 'a' && c0 <= 'z') out[0] = static_cast<char>(c0 - 'a' + 'A');
        return out;
    }
    // The two-byte lower-case letters of the Polish alphabet.
    static const std::pair<const char*, const char*> polish[] = {
        {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"}, {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}};
    for (const auto& [lower, upper] : polish) {
        if (name.rfind(lower, 0) == 0) return std::string(upper) + name.substr(std::string(lower).size());
    }
    return name;
}

// Counted categories return maximum minus present, so a limit of 10 with 7 fish leaves 3; a
// missing size counts as a limit of 0. One-off items return 1 or 0. Temperature and AquariumTools
// also depend on the last shown base name, so CanBuy has to record it before calling this.
int ItemPanel::RemainingCapacityByCategory(ItemCategory category) const {
    TankController* tank = CurrentTank();
    // Asked before the missing-tank test, because a tank is the one thing that has room exactly
    // when there is none.
    if (category == ItemCategory::AquariumsRect) return tank ? 0 : 1;
    if (!tank) return 0;
    const AquariumSO* size = tank->AquariumSO();
    const IsAquariumEmpty* contents = tank->IsAquariumEmpty();
    const SchoolController* school = tank->GetSchoolController();
    switch (category) {
        case ItemCategory::FreshFish:
        case ItemCategory::SaltFish:
            return (size ? size->maxFishCount : 0) - (school ? school->FishCount() : 0);
        case ItemCategory::Temperature:
            // The condition groups as contents and check together: 0 only when a heater is found,
            // 1 when there is none or no contents object.
            if (_lastShownObjectBaseName == "heater") return contents && contents->CheckAnyHeaterWorkInAquarium() ? 0 : 1;
            if (_lastShownObjectBaseName == "thermometer") return contents && contents->CheckAnyThermometerInAquarium() ? 0 : 1;
            return Unlimited;
        case ItemCategory::FreshPlants:
            return (size ? size->maxPlantsCount : 0) - (contents ? contents->PlantsCount() : 0);
        case ItemCategory::Filters:
            return contents && contents->CheckAnyFilterWorkInAquarium() ? 0 : 1;
        case ItemCategory::Reef:
        case ItemCategory::Rocks:
        case ItemCategory::Shells:
        case ItemCategory::Wood:
            // The four decoration categories share one limit and one count, so a rock uses up room
            // for a shell.
            return (size ? size->maxDecorationsCount : 0) - (contents ? contents->DecorationsCount() : 0);
        case ItemCategory::AquariumTools: {
            // A hand tool is bought once.
            const auto tool = HandTools::ByBaseItemName(_lastShownObjectBaseName);
            return tool && ListOfItemBought::CheckItemIsBought(std::string(HandTools::Info(*tool).registryName)) ? 0 : 1;
        }
        default:
            return Unlimited;
    }
}

bool ItemPanel::CanBuy(ItemCategory category, const std::string& baseItemName) {
    // Stored before any verdict, because RemainingCapacityByCategory reads the base name and
    // Refresh reuses both values.
    _lastShownObjectCategory = category;
    _lastShownObjectBaseName = baseItemName;
    TankController* tank = CurrentTank();
    // With no tank only a tank can be bought, and with a tank a second one cannot; the remaining
    // cases below can rely on tank being set.
    if (category == ItemCategory::AquariumsRect || !tank) return !tank && category == ItemCategory::AquariumsRect;
    // Food is tied to the presence of fish instead of to room, so one fish is enough.
    if (ItemCategoryExtensions::IsFood(category)) {
        const SchoolController* school = tank->GetSchoolController();
        return school && school->FishCount() >= 1;
    }
    return RemainingCapacityByCategory(category) > 0;
}

// Calls CanBuy, so asking for the text also records the category as last shown. The reasons are
// tested from the broadest down: without a tank, food reports the missing tank and not the missing
// fish.
std::string ItemPanel::StatusText(ItemCategory category) {
    const bool buyable = CanBuy(category, _lastShownObjectBaseName);
    if (buyable) return LocalizedTexts::Get("TextBuy") + " <sprite=0>" + FloatText(currentItemCost);
    TankController* tank = CurrentTank();
    if (!tank && category != ItemCategory::AquariumsRect) return LocalizedTexts::Get("TextMissingAquarium");
    const SchoolController* school = tank ? tank->GetSchoolController() : nullptr;
    if (ItemCategoryExtensions::IsFood(category) && (!school || school->FishCount() == 0)) {
        return LocalizedTexts::Get("TextMissingFish");
    }
    // These are the categories limited to one piece, hand tools included, so a refusal means it is
    // already there. What is left is refused for lack of room.
    if (category == ItemCategory::Temperature || category == ItemCategory::Filters || category == ItemCategory::AquariumsRect ||
        category == ItemCategory::AquariumTools) {
        return LocalizedTexts::Get("AlreadyBoughtItem");
    }
    return LocalizedTexts::Get("TextNoSpace");
}

void ItemPanel::UpdateItemCost(ItemCategory category) { SetText(itemCostText, StatusText(category)); }

void ItemPanel::SetBuyable(bool buyable) {
    if (engine::Button* b = buyButton.get()) b->SetInteractable(buyable);
}

void ItemPanel::Refresh() {
    SetBuyable(CanBuy(_lastShownObjectCategory, _lastShownObjectBaseName));
    UpdateItemCost(_lastShownObjectCategory);
}

// At most one icon ends up on; a value matching none of the three hides them all.
void ItemPanel::ShowDiet(int nutrition) {
    SetActive(carnivorousIcon, nutrition == static_cast<int>(NutritionType::Carnivore));
    SetActive(plantIcon, nutrition == static_cast<int>(NutritionType::Herbivore));
    SetActive(omnivorousIcon, nutrition == static_cast<int>(NutritionType::Omnivore));
}

// A null item leaves the panel as it was. Otherwise the steps run in a fixed order: clear the
// icons, build the preview, store the cost, then fill the texts that depend on them.
void ItemPanel::OpenItemPanel(GUIItem* guiItemSource, const Item* item, const std::string& name, const std::string& itemModel) {
    if (!item) return;
    // Opening the same tile again keeps its selection.
    if (GUIItem* prev = _prevItem.get(); prev && prev != guiItemSource) prev->SetSelected(false);
    if (engine::Image* preview = itemPreview.get()) preview->SetSprite(ItemIcons::SpriteFor(*item));
    _prevItem = guiItemSource;
    isPanelOpen = true;

    SetActive(freshWaterIcon, item->waterType == "F");
    SetActive(saltWaterIcon, item->waterType == "S");
    // Cleared before the preview is built, since ShowInventoryItem switches on the matching icon
    // for fish and food; clearing later would wipe it.
    SetActive(omnivorousIcon, false);
    SetActive(carnivorousIcon, false);
    SetActive(plantIcon, false);

    ShowInventoryItem(item, itemModel, name, item->ItemCategory());
    // Has to precede UpdateItemCost, which prints this value; the sign is dropped for display.
    currentItemCost = std::fabs(item->itemCost);

    SetText(itemName, TitleCase(name));
    SetActive(traitsLabelHolder, true);
    SetText(itemDescription, LocalizedTexts::Get(item->itemDescription));
    UpdateItemCost(item->ItemCategory());
    SetActive(itemPanel, true);

    // Both label checks search the preview model, not the name passed in, so they must follow
    // ShowInventoryItem.
    CheckCanShowTemperatureLabel(itemModel);
    CheckCanShowMinCapacityLabel(itemModel);

    const auto* tank = dynamic_cast<const AquariumPlaceableItem*>(item);
    if (tank && tank->AquariumSO()) {
        const AquariumSO* s = tank->AquariumSO();
        SetText(waterCapacityLabel, std::to_string(s->waterCapacity) + "L");
        SetText(fishCapacityLabel, std::to_string(s->maxFishCount));
        SetText(plantsCapacityLabel, std::to_string(s->maxPlantsCount));
        SetText(decorationsCapacityLabel, std::to_string(s->maxDecorationsCount));
    }
    SetActive(aquariumDetailsRoot, tank != nullptr);
    SetActive(placeableItemDetailsRoot, tank == nullptr);

    // Gives the final state of the buy button, replacing the provisional ones set while the
    // preview was built.
    Refresh();
    if (engine::GameObject* root = itemPanel.get()) {
        if (auto* rect = root->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    // A second rebuild two frames later follows the immediate one; it is started only while this
    // object is active.
    if (gameObject()->activeInHierarchy()) StartCoroutine(RebuildLayoutLater());
}

engine::Routine ItemPanel::RebuildLayoutLater() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (engine::GameObject* root = itemPanel.get()) {
        if (auto* rect = root->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void ItemPanel::DestroyPreview() {
    if (engine::GameObject* old = currentInventoryItem.get()) {
        // Hidden first, so the old model does not show beside its replacement whenever the
        // destruction takes effect.
        old->SetActive(false);
        engine::Destroy(old);
    }
    currentInventoryItem = nullptr;
}

// Replaces the preview and sorts the new model by where its Rigidbody sits: on the first child, on
// the root, or nowhere on either. Fish take their own path. If the model cannot be created the
// preview stays null, and the label checks then hide temperature and capacity.
void ItemPanel::ShowInventoryItem(const Item* item, const std::string& obj, const std::string& localizedName,
                                  ItemCategory category) {
    DestroyPreview();
    engine::Transform* anchor = inventoryItemPoint.get();
    engine::GameObject* copy =
        anchor ? engine::Runtime::Get().Instantiate(obj, anchor->position(), anchor->rotation(), anchor)
               : engine::Runtime::Get().Instantiate(obj);
    SetBuyable(true);
    if (!copy) return;
    // The catalogue models live in the tank too: their rules must stay asleep in the preview.
    for (auto* grab : copy->GetComponentsInChildren<GrabItem>(true)) grab->SetEnabled(false);
    for (auto* plant : copy->GetComponentsInChildren<PlantManager>(true)) plant->SetEnabled(false);
    currentInventoryItem = copy;
    engine::GameObject* child = copy->transform()->childCount() > 0 ? copy->transform()->GetChild(0)->gameObject() : nullptr;

    if (ItemCategoryExtensions::IsFish(category)) {
        ShowInventoryItem_Fish(copy);
        return;
    }
    if (child && child->GetComponent<engine::Rigidbody>()) {
        if (auto* correct = child->GetComponent<CorrectInventoryTransform>()) correct->CorrectTransform(child->transform());
        // Kinematic, so physics does not pull the model away from its preview place.
        child->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // Here the category and base name come from the model's own GrabItem, not from the
        // arguments.
        if (auto* grab = child->GetComponent<GrabItem>()) SetBuyable(CanBuy(grab->GetItemCategory(), grab->GetBaseItemName()));
    } else if (!copy->GetComponent<engine::Rigidbody>() || copy->GetComponent<EditPlayerBag>()) {
        if (auto* correct = copy->GetComponent<CorrectInventoryTransform>()) correct->CorrectTransform(copy->transform());
        SetBuyable(!CurrentTank());
        _lastShownObjectCategory = ItemCategory::AquariumsRect;
    } else {
        copy->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        if (auto* correct = copy->GetComponent<CorrectInventoryTransform>()) correct->CorrectTransform(copy->transform());
        PutOnLayer(copy, PreviewLayer);
        SetBuyable(CanBuy(category, localizedName));
    }
    if (ItemCategoryExtensions::IsFood(category)) {
        if (auto* food = dynamic_cast<const FishFoodPlaceableItem*>(item)) ShowDiet(static_cast<int>(food->nutritionType));
    }
    // The root may have no renderer, and PutOnLayer would then pass it over.
    copy->SetLayer(PreviewLayer);
    PutOnLayer(copy, PreviewLayer);
}

// Takes the fish out of its wrapper, fills the species facts and keeps only the fish as the
// preview. A wrapper without children stays the preview as it is.
void ItemPanel::ShowInventoryItem_Fish(engine::GameObject* copy) {
    engine::Transform* anchor = inventoryItemPoint.get();
    if (copy->transform()->childCount() == 0) return;
    engine::GameObject* child = copy->transform()->GetChild(0)->gameObject();
    child->transform()->SetLocalScale(engine::Vector3(FishPreviewScale, FishPreviewScale, FishPreviewScale));
    // Must come before the wrapper is destroyed below, or the fish would go with it.
    if (anchor) child->transform()->SetParent(anchor, true);
    const FishScriptable* species = nullptr;
    if (auto* size = child->GetComponent<SetFishCorrectSize>()) {
        if (SchoolChild* fish = size->schoolChild.get()) species = fish->fishSetup;
    }
    if (species) {
        const bool imperial = ImperialUnits();
        // 26 °C becomes 78 °F, the same result ToFahrenheit gives for it.
        const int lo = imperial ? species->minTemperature * 9 / 5 + 32 : species->minTemperature;
        const int hi = imperial ? species->maxTemperature * 9 / 5 + 32 : species->maxTemperature;
        SetText(minTempText, std::to_string(lo) + (imperial ? "°F" : "°C"));
        SetText(maxTempText, std::to_string(hi) + (imperial ? "°F" : "°C"));
        // Litres are divided into gallons and cut to a whole number: 60 / 3.785 is about 15.85 and
        // shows as 15Gal.
        SetText(capacityValueText, imperial ? std::to_string(static_cast<int>(species->minAquariumCapacity / 3.785f)) + "Gal"
                                            : std::to_string(species->minAquariumCapacity) + "L");
        ShowDiet(static_cast<int>(species->nutritionType));
    }
    engine::Destroy(copy);
    if (auto* correct = child->GetComponent<CorrectInventoryTransform>()) correct->CorrectTransform(child->transform());
    // From now on DestroyPreview acts on the fish itself, since the wrapper is gone.
    currentInventoryItem = child;
    child->SetLayer(PreviewLayer);
    PutOnLayer(child, PreviewLayer);
}

// Fills the two temperature texts for plants only; for fish ShowInventoryItem_Fish has already
// done it, and here the label is just made visible.
void ItemPanel::CheckCanShowTemperatureLabel(const std::string&) {
    engine::GameObject* model = currentInventoryItem.get();
    bool plant = false;
    if (model) {
        if (auto* pm = model->GetComponentInChildren<PlantManager>(true); pm && pm->plantScriptable) {
            plant = true;
            const bool imperial = ImperialUnits();
            auto text = [imperial](float t) {
                return imperial ? std::to_string(ToFahrenheit(t)) + "°F" : FloatText(t) + "°C";
            };
            SetText(minTempText, text(static_cast<float>(pm->plantScriptable->minTemperature)));
            SetText(maxTempText, text(static_cast<float>(pm->plantScriptable->maxTemperature)));
        }
    }
    const bool fish = model && model->GetComponentInChildren<SetFishCorrectSize>(true);
    SetActive(temperatureLabel, plant || fish);
}

void ItemPanel::CheckCanShowMinCapacityLabel(const std::string&) {
    engine::GameObject* model = currentInventoryItem.get();
    SetActive(capacityLabel, model && model->GetComponentInChildren<SetFishCorrectSize>(true));
}

// Forgetting the tile as well as deselecting it keeps the next opening from touching an old
// selection.
void ItemPanel::CloseItemPanel() {
    SetActive(itemPanel, false);
    DestroyPreview();
    if (GUIItem* prev = _prevItem.get()) prev->SetSelected(false);
    _prevItem = nullptr;
    isPanelOpen = false;
}

void ItemPanel::RefreshInventoryItemView() {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(RefreshLater());
}

engine::Routine ItemPanel::RefreshLater() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Judges whichever item is recorded at this moment, which may differ from the one just bought.
    Refresh();
    co_await engine::WaitForSeconds(1.0f);
    Refresh();
}

}  // namespace game
