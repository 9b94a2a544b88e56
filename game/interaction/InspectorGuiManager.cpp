/*
 * Fills the inspector window from one object and keeps it open until a tap outside the interface
 * or a call from elsewhere closes it. Inspect copies price and water type into the item, sets up
 * icon, gauges, name and areas, and records the item in currentInspect, which Update, renaming and
 * closing all work from. It also stops player movement and sets the shared open flag;
 * ExitInspection undoes both. The small static functions hold the display rules and keep no state.
 */
#include "game/interaction/InspectorGuiManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/PlacedPlant.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/economy/ObjectLevelUpPanel.h"
#include "game/creatures/FishLife.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishPlaceableItem.h"
#include "game/data/FishScriptable.h"
#include "game/data/Item.h"
#include "game/data/PlantScriptable.h"
#include "game/interaction/GUIItemInspector.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/CreatureNeedsPanel.h"
#include "game/interaction/FishStatisticAmount.h"
#include "game/interaction/FishStatisticDecorations.h"
#include "game/interaction/FishStatisticPlant.h"
#include "game/interaction/FishStatisticTemperature.h"
#include "game/interaction/PlantStatisticTemperature.h"
#include "game/interaction/ItemIcons.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/interaction/SetWaterTypeInspect.h"
#include "game/interaction/ShowItemInformations.h"
#include "game/interaction/ShowItemPrice.h"
#include "game/interaction/SliderValueToText.h"
#include "game/localization/LocalizedTexts.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

const FishScriptable* Species(const InspectItem& item) {
    const SchoolChild* fish = item.GetSchoolChildScript();
    return fish ? fish->fishSetup : nullptr;
}

const PlacedPlant* Plant(const InspectItem& item) {
    const GrabItem* grab = item.GetGrabItem();
    return grab ? grab->GetPlacedPlant() : nullptr;
}

SatisfactionModule* Satisfaction(const InspectItem& item) { return ObjectLevelUpPanel::SatisfactionOf(item); }

}  // namespace

// The registration is paired with OnDestroy, so the host is withdrawn when this component goes
// away.
void InspectorGuiManager::Awake() { InspectorHost::Register(this); }

void InspectorGuiManager::OnDestroy() { InspectorHost::Unregister(this); }

int InspectorGuiManager::PlacedItemPrice(float itemCost) { return engine::Mathf::RoundToInt(itemCost); }

std::string InspectorGuiManager::FirstUpper(std::string name) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

bool InspectorGuiManager::IsDead(const InspectItem& item) {
    // A placed plant answers first; an object without one falls through to its fish script, and
    // anything that is neither counts as not dead.
    if (const GrabItem* grab = item.GetGrabItem(); grab && grab->GetPlacedPlant()) return grab->GetPlacedPlant()->IsDead();
    if (const SchoolChild* fish = item.GetSchoolChildScript()) return fish->CatchFish().IsFishDead;
    return false;
}

bool InspectorGuiManager::ShowsEdit(const InspectItem& item) {
    const GrabItem* grab = item.GetGrabItem();
    // Plants are excluded twice, by category and by an attached PlacedPlant, so either sign alone
    // is enough to hide the edit button.
    return grab && !grab->CanPlaceItemOnWall() && !ItemCategoryExtensions::IsPlant(grab->GetItemCategory()) &&
           !grab->GetPlacedPlant();
}

bool InspectorGuiManager::ShowsRevive(const InspectItem& item) {
    if (const SchoolChild* fish = item.GetSchoolChildScript()) return fish->CatchFish().IsFishDead;
    const PlacedPlant* plant = Plant(item);
    return plant && plant->IsDead();
}

std::string InspectorGuiManager::DisplayName(const InspectItem& item) {
    // A grab item's localized name wins over everything below; fish names and objectNoGrabName are
    // used only for objects without a GrabItem.
    if (const GrabItem* grab = item.GetGrabItem()) return FirstUpper(grab->GetLocalizedName());
    if (item.IsFish()) {
        // The player's name for the fish when it has one, else its species' name.
        if (!item.GetFishCustomName().empty()) return FirstUpper(item.GetFishCustomName());
        const FishScriptable* species = Species(item);
        const FishPlaceableItem* speciesItem = species ? species->FishPlaceableItem() : nullptr;
        return FirstUpper(speciesItem ? LocalizedTexts::Get(speciesItem->Name()) : std::string());
    }
    if (item.objectNoGrabName.empty()) engine::Log::Info("object need assign name");
    return FirstUpper(item.objectNoGrabName);
}

void InspectorGuiManager::ShowOptionPanels(const std::vector<int>& indices) {
    // Hiding everything first clears panels left from an earlier object. An index outside the
    // list, or an empty slot, is then skipped without effect.
    for (auto& panel : optionsToChose) SetShown(panel, false);
    for (int index : indices)
        if (engine::GameObject* panel = OptionPanel(index)) panel->SetActive(true);
}

engine::GameObject* InspectorGuiManager::OptionPanel(int index) const {
    if (index < 0 || index >= static_cast<int>(optionsToChose.size())) return nullptr;
    return optionsToChose[static_cast<size_t>(index)].get();
}

void InspectorGuiManager::Inspect(InspectItem& item) {
    // Opening another object replaces the shown one without going through ExitInspection, so its
    // open flag is cleared here. Inspecting the same object again leaves the flag alone.
    if (InspectItem* previous = currentInspect.get(); previous && previous != &item) previous->inspectorOpen = false;
    GrabItem* grab = item.GetGrabItem();
    SchoolChild* fish = item.GetSchoolChildScript();
    const FishScriptable* species = fish ? fish->fishSetup : nullptr;

    // What the object is worth and which water it lives in.
    if (grab) {
        // These fields are filled before the water badge and the price label further down read
        // them. An object that is neither a grab item nor a fish keeps the values it already had.
        item.itemPrice = PlacedItemPrice(grab->GetItemCost());
        item.waterTypeValue = grab->GetItemWaterType();
    } else if (fish) {
        item.itemPrice = fish->GetFishCost();
        item.waterTypeValue = fish->GetFishWaterType();
        item.requiredAquariumCapacity = species ? species->minAquariumCapacity : 0;
    }

    if (item.temperatureOption) {
        if (auto* heater = item.GetComponent<HeaterManager>()) {
            // Hands the heater its own current temperature again, then puts the slider on the same
            // value so that both agree when the window opens.
            heater->SetNewHeaterTemperature(heater->currentHeaterTemperature);
            if (temperatureValue) temperatureValue->SetValue(heater->currentHeaterTemperature);
        }
    }

    const bool developer = SavedValueBetweenScenes::IsDevModeEnabled();
    SetShown(devNameOfItemRoot, developer);
    if (developer && devNameOfItemLabel) devNameOfItemLabel->SetText(item.gameObject()->name());

    if (engine::Image* icon = inspectItemImage.get()) {
        // The icon comes from the species' item when there is one, otherwise from the grab item's
        // asset, otherwise there is none to look up.
        const Item* iconItem = species && species->FishPlaceableItem() ? species->FishPlaceableItem()
                               : grab                                 ? grab->objectAssetItem
                                                                      : nullptr;
        // Only ids present in the atlas count as baked. The others fall back to a generic icon,
        // tested in the order fish, plant, wall device, plain item.
        const bool baked = iconItem && ItemIcons::Atlas().count(iconItem->id) > 0;
        engine::SpritePtr sprite = baked                        ? ItemIcons::SpriteFor(*iconItem)
                                   : fish                       ? fishIcon
                                   : grab && grab->GetPlacedPlant() ? plantIcon
                                   : grab && grab->CanPlaceItemOnWall() ? deviceIcon
                                                                : itemIcon;
        icon->SetSprite(sprite);
        // White leaves a baked sprite's own colours unchanged, while the generic icons get a light
        // blue tint. If even the fallback sprite is null, the image is hidden.
        icon->SetColor(baked ? engine::Color(1, 1, 1, 1) : engine::Color(0.62f, 0.84f, 0.95f, 1));
        icon->gameObject()->SetActive(sprite != nullptr);
    }

    if (item.waterType && setWaterTypeInspect)
        setWaterTypeInspect->Show(item.waterTypeValue, species, item.requiredAquariumCapacity);

    if (species) {
        // The lambda is generic because the four gauges are unrelated types sharing a
        // SetOpenInspector call. A gauge that is not assigned is skipped.
        const auto range = [](auto* gauge, int min, int max) {
            if (gauge) gauge->SetOpenInspector(static_cast<float>(min), static_cast<float>(max));
        };
        range(fishStatisticTemperature.get(), species->minTemperature, species->maxTemperature);
        range(fishStatisticPlant.get(), species->minPlants, species->maxPlants);
        range(fishStatisticDecorations.get(), species->minDecorations, species->maxDecorations);
        range(fishStatisticAmount.get(), species->minFishAmount, species->maxFishAmount);
    }
    if (grab && grab->GetPlantManager() && plantStatisticTemperature)
        plantStatisticTemperature->SetOpenInspectorPlantTemperature(grab->GetPlantManager()->GetMinTemperature(),
                                                                    grab->GetPlantManager()->GetMaxTemperature());

    if (showItemInformations) showItemInformations->Show(item.checkObjectDescription);

    if (changeNameButton) changeNameButton->SetInteractable(true);
    currentInspect = &item;
    // Holds off closing until Update has run once, since the tap that opened the inspector may
    // still be reported in this frame.
    CanBeClosed = false;
    isPlantTouchGlass = item.isPlantTouchGlass;

    const bool dead = IsDead(item);
    // The item keeps its real price in itemPrice; only the label drops to 0 for a dead creature,
    // so a price of 120 is shown as 0.
    if (showItemPrice) showItemPrice->Show(ShownPrice(item.itemPrice, dead));

    PlayerMove::CanMove = false;

    // Anything without a GrabItem is passed to the window as FreshFish, whatever water it lives
    // in.
    const ItemCategory category = grab ? grab->GetItemCategory() : ItemCategory::FreshFish;
    if (window) window->Show(item.gameObject(), category, item.optionToShow);

    // A rename left open on another object is dropped.
    SetShown(nameField, false);
    if (nameOfItemLabel) {
        nameOfItemLabel->gameObject()->SetActive(true);
        nameOfItemLabel->SetText(DisplayName(item));
    }
    if (changeNameButton) changeNameButton->gameObject()->SetActive(fish != nullptr);

    item.inspectorOpen = true;
    InspectItem::isNowInspectorOpen = true;

    // The side panel appears only for objects that have a satisfaction record.
    SetShown(sidePanel, Satisfaction(item) != nullptr);
    SetShown(editButtonArea, ShowsEdit(item));
    SetShown(reviveButtonArea, ShowsRevive(item));
    SetShown(deadArea, dead);
    if (deadLabel) {
        std::string reason = fish ? item.GetFishDeathReason() : item.GetPlantDeathReason();
        // The item's own death reason comes first, then the plant's reason key, and last the
        // general "DeadFishInspect" text, which also serves plants with no reason. A living object
        // gets an empty, hidden label.
        if (reason.empty() && grab && grab->GetPlantManager() && !grab->GetPlantManager()->plantDeathReasonKey.empty())
            reason = LocalizedTexts::Get(grab->GetPlantManager()->plantDeathReasonKey);
        deadLabel->SetText(dead ? (reason.empty() ? LocalizedTexts::Get("DeadFishInspect") : reason) : std::string());
        deadLabel->gameObject()->SetActive(dead);
    }
    if (needsPanel) needsPanel->Refresh();
    // Fitting comes after the labels, areas and needs panel are updated, so the window is sized to
    // what is now shown.
    if (window) window->FitToContent();

    // A living creature ready for its next stage goes to the level-up panel instead.
    SatisfactionModule* growth = Satisfaction(item);
    // Done last, when the inspector is fully set up, because the level-up panel opens over it and
    // takes the same item.
    if (growth && growth->CanLevelUp() && !dead && objectLevelUpPanel) objectLevelUpPanel->Show(item);
}

bool InspectorGuiManager::TapEndedOutsideInterface() const {
    const bool mouseDown = engine::Input::GetMouseButtonDown(0);
    // A mouse press counts at once, but a touch counts only when it is the single finger on the
    // screen and has just lifted; two fingers never pass this test.
    const bool oneFingerEnded =
        engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
    if (!mouseDown && !oneFingerEnded) return false;
    // The touch position takes precedence whenever a finger is present, and the mouse position is
    // used only without touches.
    const engine::Vector2 at = engine::Input::touchCount() > 0
                                   ? engine::Input::GetTouch(0).position
                                   : engine::Vector2(engine::Input::mousePosition().x, engine::Input::mousePosition().y);
    return !PlayerExactLook::IsPointOverUI(at, engine::LayerMask::NameToLayer("UI"));
}

void InspectorGuiManager::Update() {
    InspectItem* item = currentInspect.get();
    if (!item) return;
    // The first Update after Inspect only lifts the hold, so the earliest frame that can close the
    // inspector is the next one.
    if (!CanBeClosed) {
        CanBeClosed = true;
        return;
    }
    // If the window is missing or shows a different object, this item no longer counts as open,
    // and taps do not reach ExitInspection.
    if (!window || window->InspectedObject() != item->gameObject()) {
        item->inspectorOpen = false;
        return;
    }
    if (item->inspectorOpen && TapEndedOutsideInterface()) ExitInspection(*item);
}

void InspectorGuiManager::ExitInspection(InspectItem& item) {
    if (window) window->Hide(item.gameObject());
    // Hides just the panels this item lists, and ignores indices that have no panel.
    for (int index : item.optionToShow)
        if (engine::GameObject* panel = OptionPanel(index)) panel->SetActive(false);
    PlayerMove::EnableMove();
    GuiInventory::canUseInventory = true;
    item.inspectorOpen = false;
    InspectItem::isNowInspectorOpen = false;
    // The check matters when the item being closed is no longer the current one: closing A after B
    // was opened must not make the manager forget B.
    if (currentInspect.get() == &item) currentInspect = nullptr;
}

void InspectorGuiManager::CloseInspector() {
    if (InspectItem* item = currentInspect.get()) {
        // With an item shown, closing goes through the item itself. With none, the shared flag is
        // still reset so that it cannot stay set with nothing open.
        item->ExitFromInspectorWindow();
    } else {
        InspectItem::isNowInspectorOpen = false;
    }
}

void InspectorGuiManager::ChangeNameOfItem(const std::string& newName) {
    InspectItem* item = currentInspect.get();
    if (!item || !item->IsFish()) return;
    item->SetHaveNewCustomName(newName);
    // The label is rebuilt through DisplayName rather than set from newName, so it gets the same
    // capital letter and the same species-name fallback as when the inspector opens.
    if (nameOfItemLabel) nameOfItemLabel->SetText(DisplayName(*item));
}

}  // namespace game
