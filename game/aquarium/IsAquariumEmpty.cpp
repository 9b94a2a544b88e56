/*
 * Keeps the register of what stands in one tank and turns it into the parallel lists a save needs.
 * Registration files an item by category: placed kinds go into decorationsList and
 * decorationsIDList at the same index, filters, heaters and thermometers also into a list of their
 * own, and each accepted item into _grabItemsList and the category counter. Removal undoes these
 * steps using the same category and name. The record getters walk decorationsList in order, so
 * while the registered objects exist an entry belongs to the save identifier at the same index.
 */
#include "game/aquarium/IsAquariumEmpty.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/JsonDates.h"
#include "game/aquarium/EnableInspectorAction.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/PlacedPlant.h"
#include "game/aquarium/ThermometerManager.h"
#include "game/aquarium/WaterSurfaceObject.h"
#include "game/data/GameData.h"
#include "game/session/HudRefresh.h"

namespace game {

namespace {

// Adding and removing both branch on this test, so a kind added here is placed on registration and
// taken out of the placed lists on removal.
bool IsPlantOrDecorationKind(ItemCategory c) {
    switch (c) {
        case ItemCategory::FreshPlants:
        case ItemCategory::Misc:
        case ItemCategory::Reef:
        case ItemCategory::Rocks:
        case ItemCategory::SaltPlants:
        case ItemCategory::Sculptures:
        case ItemCategory::Shells:
        case ItemCategory::Wood:
            return true;
        default:
            return false;
    }
}

// The save identifier: the item's index in the save-identifier catalogue (-1 when absent).
int32_t SaveIdOf(const GrabItem* g) { return GrabItem::SaveId(g->objectAssetItem); }

// Erases at most one entry and keeps the order of the others; a target that is not found changes
// nothing. A null target matches the first empty reference, which is what registering an object
// without the looked-up component leaves behind.
template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* target) {
    auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == target; });
    if (it != list.end()) list.erase(it);
}

// A registered object that no longer exists leaves a default entry, so every record list still lines
// up with the identifier list (the invariant is that removal always unregisters first).
void WarnMissing() { engine::Log::Warning("Placed object of the tank no longer exists; saving a default entry"); }

// Null for a missing object as well as for one without a GrabItem, so callers need a single check.
GrabItem* GrabOf(const engine::GameObject* go) { return go ? go->GetComponent<GrabItem>() : nullptr; }

}  // namespace

// ---- registration ----

void IsAquariumEmpty::AddItemInAquarium(GrabItem* grabItemScript) {
    // An object already in decorationsList is not registered twice, which would give it two save
    // entries and count it double. The display refresh below is requested in either case.
    if (grabItemScript && !IsInDecorationsList(grabItemScript->gameObject())) {
        AddSpecificItem(grabItemScript->baseItemName, grabItemScript->GetItemCategory(), grabItemScript);
        // Being flagged as a surface item is not enough: the object also needs a
        // WaterSurfaceObject to start rising.
        if (grabItemScript->isSurfaceItem) {
            if (auto* surface = grabItemScript->gameObject()->GetComponent<WaterSurfaceObject>()) surface->StartGoingToSurface();
        }
        // This list also takes kinds that never enter decorationsList, so it can be the longer of
        // the two.
        _grabItemsList.emplace_back(grabItemScript);
    }
    HudRefresh::Request();
}

void IsAquariumEmpty::AddSpecificItem(const std::string& itemName, ItemCategory category, GrabItem* grabItemScript) {
    if (!grabItemScript) return;
    engine::GameObject* go = grabItemScript->gameObject();
    // Identifier and object are appended together, because their shared index is the only link
    // between them.
    auto appendPlaced = [&] {
        decorationsIDList.push_back(SaveIdOf(grabItemScript));
        decorationsList.emplace_back(go);
    };
    if (category == ItemCategory::Filters) {
        // The entry is added even when the component is absent, so the length of this list follows
        // the number of registered filters.
        filterEnabledInspectorActionList.emplace_back(go->GetComponent<EnableInspectorAction>());
        appendPlaced();
        // A filter counts as correctly placed as soon as it is registered, whatever the flag said
        // before.
        grabItemScript->isInCorrectPlace = true;
        IncreaseItemsCount(category);
    } else if (IsPlantOrDecorationKind(category)) {
        appendPlaced();
        IncreaseItemsCount(category);
    } else if (category == ItemCategory::Temperature) {
        // The base name tells the two temperature devices apart. An item of this category with
        // another name is counted but gets no placed entry, and so no save record.
        if (itemName == "heater") {
            heaterEnabledInspectorActionList.emplace_back(go->GetComponent<EnableInspectorAction>());
            appendPlaced();
        }
        if (itemName == "thermometer") {
            thermometerManagerList.emplace_back(go->GetComponent<ThermometerManager>());
            appendPlaced();
        }
        grabItemScript->isInCorrectPlace = true;
        IncreaseItemsCount(category);
    } else {
        // Kinds outside the placed ones are only counted here; AddItemInAquarium still puts them
        // into _grabItemsList.
        IncreaseItemsCount(category);
    }
}

void IsAquariumEmpty::SubtractItemFromAquarium(GrabItem* grabItemScript) {
    if (grabItemScript) SubtractSpecificItem(grabItemScript->baseItemName, grabItemScript->GetItemCategory(), grabItemScript);
    HudRefresh::Request();
}

void IsAquariumEmpty::SubtractSpecificItem(const std::string& itemName, ItemCategory category, GrabItem* grabItemScript) {
    if (!grabItemScript) return;
    engine::GameObject* go = grabItemScript->gameObject();
    // The index is taken once, before anything is erased, and removePlaced relies on it. It must
    // therefore run at most once per call and only with an index of 0 or more.
    int index = IndexInDecorationsList(go);
    auto removePlaced = [&] {
        // Both lists lose the same index. Erasing from only one would pair each later object with
        // its neighbour's identifier.
        decorationsIDList.erase(decorationsIDList.begin() + index);
        decorationsList.erase(decorationsList.begin() + index);
    };
    if (index >= 0) {
        if (category == ItemCategory::Filters) {
            removePlaced();
            // The device list is searched by component, since its positions differ from those in
            // decorationsList: the first filter may be the fifth placed object.
            RemoveFirst(filterEnabledInspectorActionList, go->GetComponent<EnableInspectorAction>());
        } else if (IsPlantOrDecorationKind(category)) {
            removePlaced();
        } else if (category == ItemCategory::Temperature) {
            if (itemName == "heater") {
                removePlaced();
                RemoveFirst(heaterEnabledInspectorActionList, go->GetComponent<EnableInspectorAction>());
            } else if (itemName == "thermometer") {
                removePlaced();
                RemoveFirst(thermometerManagerList, go->GetComponent<ThermometerManager>());
            }
        }
    }
    // These two steps stand outside the index check because kinds without a placed entry were
    // counted and listed as well.
    DecreaseItemsCount(category);
    RemoveFirst(_grabItemsList, grabItemScript);
}

// The map creates a missing category at 0, so the first item of a kind brings it to 1.
void IsAquariumEmpty::IncreaseItemsCount(ItemCategory category) { categoryItemsCount[category] += 1; }

void IsAquariumEmpty::DecreaseItemsCount(ItemCategory category) {
    auto it = categoryItemsCount.find(category);
    if (it == categoryItemsCount.end()) return;
    // The count stops at 0, and a category that was never counted is left out of the map instead
    // of being created.
    it->second = std::max(0, it->second - 1);
}

int IsAquariumEmpty::GetItemsCount(ItemCategory category) const {
    auto it = categoryItemsCount.find(category);
    return it == categoryItemsCount.end() ? 0 : it->second;
}

// ---- queries ----

int IsAquariumEmpty::DecorationsCount() const {
    // Counts live from the item list and skips empty references, while GetTotalDecorationCount
    // adds up the stored counters.
    return static_cast<int>(std::count_if(_grabItemsList.begin(), _grabItemsList.end(), [](const engine::Ref<GrabItem>& g) {
        return g && ItemCategoryExtensions::IsDecoration(g->GetItemCategory());
    }));
}

int IsAquariumEmpty::PlantsCount() const {
    return static_cast<int>(std::count_if(_grabItemsList.begin(), _grabItemsList.end(), [](const engine::Ref<GrabItem>& g) {
        return g && ItemCategoryExtensions::IsPlant(g->GetItemCategory());
    }));
}

int IsAquariumEmpty::GetTotalDecorationCount() const {
    // Sums six fixed categories; a new decoration category has to be added here by hand, and in
    // IsPlantOrDecorationKind to be placed at all.
    return GetItemsCount(ItemCategory::Wood) + GetItemsCount(ItemCategory::Rocks) + GetItemsCount(ItemCategory::Sculptures) +
           GetItemsCount(ItemCategory::Misc) + GetItemsCount(ItemCategory::Reef) + GetItemsCount(ItemCategory::Shells);
}

// These three report that a device is registered, not that it is running: a heater that has not
// been switched on already counts.
bool IsAquariumEmpty::CheckAnyFilterWorkInAquarium() const { return !filterEnabledInspectorActionList.empty(); }
bool IsAquariumEmpty::CheckAnyHeaterWorkInAquarium() const { return !heaterEnabledInspectorActionList.empty(); }
bool IsAquariumEmpty::CheckAnyThermometerInAquarium() const { return !thermometerManagerList.empty(); }

std::vector<engine::GameObject*> IsAquariumEmpty::GetHeaterObjects() const {
    std::vector<engine::GameObject*> out;
    // Heaters are recognised by their HeaterManager, not by name or category, and come out in
    // placement order. The pointers do not own the objects.
    for (const auto& go : decorationsList) {
        if (go && go->GetComponent<HeaterManager>()) out.push_back(go.get());
    }
    return out;
}

std::vector<PlacedPlant*> IsAquariumEmpty::GetPlacedPlants() const {
    std::vector<PlacedPlant*> out;
    for (const auto& g : _grabItemsList) {
        // The kind is decided by category but the pointer comes from the item's own link, so an
        // entry is null if that link is not set.
        if (g && ItemCategoryExtensions::IsPlant(g->GetItemCategory())) out.push_back(g->GetPlacedPlant());
    }
    return out;
}

bool IsAquariumEmpty::IsGrabItemDecoration(const GrabItem* grabItem) {
    if (!grabItem) {
        engine::Log::Error("Grab item is null, can't check if it's a decoration!");
        return false;
    }
    return ItemCategoryExtensions::IsDecoration(grabItem->GetItemCategory());
}

// ---- record lists ----

// The two plant lists walk the placed-object list like every other record list. For the kinds
// the game registers it holds the same objects in the same order as _grabItemsList; an object
// registered only in _grabItemsList (a kind outside the placed ones) would otherwise shift every
// later entry against its save identifier.
std::vector<std::string> IsAquariumEmpty::GetPlantsSatisfactionData() const {
    std::vector<std::string> out;
    for (const auto& go : decorationsList) {
        GrabItem* g = GrabOf(go.get());
        PlacedPlant* plant = g ? g->GetPlacedPlant() : nullptr;
        // Objects that are not plants get a blank record to hold their place. With a rock, a plant
        // and a rock, the plant's record stays at index 1.
        out.push_back(plant ? plant->SatisfactionRecord() : std::string());
    }
    return out;
}

std::vector<std::string> IsAquariumEmpty::GetPlantPlannedDeathData() const {
    std::vector<std::string> out;
    for (const auto& go : decorationsList) {
        GrabItem* g = GrabOf(go.get());
        PlacedPlant* plant = g ? g->GetPlacedPlant() : nullptr;
        // The date is written as text in the record format; objects without a plant again get a
        // blank entry.
        out.push_back(plant ? engine::WriteRecordDate(plant->PlannedDeath()) : std::string());
    }
    return out;
}

std::vector<engine::Vector3> IsAquariumEmpty::GetDecorationsPositionList() const {
    std::vector<engine::Vector3> out;
    for (const auto& go : decorationsList) {
        if (!go) {
            WarnMissing();
            // The default entry is added before moving on, so later positions keep their index.
            out.emplace_back();
            continue;
        }
        // This is the object's offset within its holder; the holder's own position is recorded
        // separately by GetDecorationsParentPositionList. Both are needed to rebuild the
        // placement.
        out.push_back(go->transform()->localPosition());
    }
    return out;
}

std::vector<engine::Vector3> IsAquariumEmpty::GetDecorationsParentPositionList() const {
    std::vector<engine::Vector3> out;
    for (const auto& go : decorationsList) {
        engine::Transform* holder = go ? go->transform()->parent() : nullptr;
        if (!go) WarnMissing();
        // An object without a holder gets the default position without a warning; only a missing
        // object is logged.
        out.push_back(holder ? holder->localPosition() : engine::Vector3{});
    }
    return out;
}

std::vector<engine::Quaternion> IsAquariumEmpty::GetDecorationsRotationList() const {
    std::vector<engine::Quaternion> out;
    for (const auto& go : decorationsList) {
        if (!go) WarnMissing();
        // Identity means no turn, so a missing object still yields a valid rotation.
        out.push_back(go ? go->transform()->localRotation() : engine::Quaternion::identity());
    }
    return out;
}

std::vector<engine::Quaternion> IsAquariumEmpty::GetDecorationParentRotationList() const {
    std::vector<engine::Quaternion> out;
    for (const auto& go : decorationsList) {
        engine::Transform* holder = go ? go->transform()->parent() : nullptr;
        if (!go) WarnMissing();
        // Rotation of the holder relative to its own parent, to be combined with the object's
        // rotation from the list above.
        out.push_back(holder ? holder->localRotation() : engine::Quaternion::identity());
    }
    return out;
}

std::vector<engine::Vector3> IsAquariumEmpty::GetDecorationsPatentScaleList() const {
    std::vector<engine::Vector3> out;
    for (const auto& go : decorationsList) {
        engine::Transform* holder = go ? go->transform()->parent() : nullptr;
        if (!go) WarnMissing();
        // The fallback is 1 on each axis, not 0, because a zero scale would shrink whatever is
        // restored from it to nothing.
        out.push_back(holder ? holder->localScale() : engine::Vector3{1, 1, 1});
    }
    return out;
}

std::vector<bool> IsAquariumEmpty::GetDecorationsIsStaticList() const {
    std::vector<bool> out;
    for (const auto& go : decorationsList) {
        if (!go) continue;
        GrabItem* g = GrabOf(go.get());
        // Records whether the body is frozen at this moment, so an object still settling is stored
        // as not static. Without a GrabItem or a rigid body the value is false.
        out.push_back(g && g->CheckItemIsStatic());
    }
    return out;
}

std::vector<float> IsAquariumEmpty::GetItemCostList() const {
    std::vector<float> out;
    for (const auto& go : decorationsList) {
        GrabItem* g = GrabOf(go.get());
        if (!go) WarnMissing();
        // For a plant this is its current worth, not the purchase price, because GetItemCost asks
        // the plant first.
        out.push_back(g ? g->GetItemCost() : 0.0f);
    }
    return out;
}

std::vector<bool> IsAquariumEmpty::GetItemDirtyList() const {
    std::vector<bool> out;
    for (const auto& go : decorationsList) {
        GrabItem* g = GrabOf(go.get());
        // An object that exists but has lost its GrabItem is logged here too, unlike in the cost
        // list.
        if (!g) WarnMissing();
        out.push_back(g && g->isItemDirty);  // an entry per object, or the lists no longer line up
    }
    return out;
}

std::vector<int32_t> IsAquariumEmpty::GetHeaterTemperatureList() const {
    std::vector<int32_t> out;
    for (const auto& go : decorationsList) {
        HeaterManager* heater = go ? go->GetComponent<HeaterManager>() : nullptr;
        if (!go) WarnMissing();
        // Objects other than heaters store 0, so the value has meaning only together with the
        // item's identifier.
        out.push_back(heater ? heater->currentHeaterTemperature : 0);
    }
    return out;
}

std::vector<bool> IsAquariumEmpty::GetIsPlantDeadList() const {
    std::vector<bool> out;
    for (const auto& go : decorationsList) {
        if (!go) continue;
        GrabItem* g = GrabOf(go.get());
        PlacedPlant* plant = g ? g->GetPlacedPlant() : nullptr;
        // False covers both a living plant and an object that is no plant at all.
        out.push_back(plant && plant->IsDead());
    }
    return out;
}

bool IsAquariumEmpty::IsInDecorationsList(const engine::GameObject* object) const { return IndexInDecorationsList(object) >= 0; }

int IsAquariumEmpty::IndexInDecorationsList(const engine::GameObject* object) const {
    // A null object is turned away first; otherwise it would match an empty reference in the list
    // and return that index.
    if (!object) return -1;
    for (size_t i = 0; i < decorationsList.size(); ++i) {
        // Objects are compared by address, so two items of the same kind are never confused. The
        // search is linear over the placed objects.
        if (decorationsList[i].get() == object) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace game
