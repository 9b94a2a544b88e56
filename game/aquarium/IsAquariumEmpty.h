#pragma once
// The tank's contents tracker: the register of everything the player put into the tank except fish.
// It counts placed objects by catalogue category, keeps the lists through which the tank finds its
// filters, heaters, thermometers, plants and decorations, and builds the per-object lists of the
// tank's save record. It refuses nothing: the shop compares its counts with the tank size limits.
//
// Kinds (by the category of the object's catalogue item, and for Temperature by its base name):
//   filter              Filters                                      filter list + placed list + ids
//   plant / decoration  FreshPlants Misc Reef Rocks SaltPlants
//                       Sculptures Shells Wood                       placed list + ids
//   heater              Temperature, base name "heater"              heater list + placed list + ids
//   thermometer         Temperature, base name "thermometer"         thermometer list + placed list + ids
//   other               everything else                              counts and _grabItemsList only
// For the registered kinds _grabItemsList and decorationsList hold the same objects in the same
// order, so lists built over either one line up in the save record.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/data/ItemCategory.h"

namespace game {

class AquariumDeviceHolders;
class EnableInspectorAction;
class GrabItem;
class PlacedPlant;
class PlantManager;
class ThermometerManager;

class IsAquariumEmpty : public engine::Component {
public:
    // Fields in declaration order; every list starts empty.
    engine::Ref<game::AquariumDeviceHolders> deviceHolders;
    // A category is absent until its first object.
    std::map<ItemCategory, int32_t> categoryItemsCount;
    std::vector<engine::Ref<EnableInspectorAction>> filterEnabledInspectorActionList;
    std::vector<engine::Ref<EnableInspectorAction>> heaterEnabledInspectorActionList;
    // Save identifier of each object of decorationsList, same order.
    std::vector<int32_t> decorationsIDList;
    // Every registered object, in registration order.
    std::vector<engine::Ref<GrabItem>> _grabItemsList;
    // The placed-object list: filters, heaters, thermometers, plants and decorations.
    std::vector<engine::Ref<engine::GameObject>> decorationsList;
    std::vector<engine::Ref<ThermometerManager>> thermometerManagerList;

    game::AquariumDeviceHolders* DeviceHolders() const { return deviceHolders.get(); }

    // ---- registration ----
    // Registers a placed object (placement, device purchase, loading). A second registration of an
    // object already in decorationsList is ignored. Always ends by asking for a HUD refresh.
    void AddItemInAquarium(GrabItem* grabItemScript);
    void AddSpecificItem(const std::string& itemName, ItemCategory category, GrabItem* grabItemScript);
    // Unregisters (selling, editing away). Asks for a HUD refresh.
    void SubtractItemFromAquarium(GrabItem* grabItemScript);
    void SubtractSpecificItem(const std::string& itemName, ItemCategory category, GrabItem* grabItemScript);

    void IncreaseItemsCount(ItemCategory category);
    // Floors at 0; an absent category stays absent.
    void DecreaseItemsCount(ItemCategory category);
    int GetItemsCount(ItemCategory category) const;

    // ---- queries ----
    // Entries of _grabItemsList that are decorations by ItemCategoryExtensions::IsDecoration.
    int DecorationsCount() const;
    // Entries of _grabItemsList of category FreshPlants or SaltPlants.
    int PlantsCount() const;
    // Counts of Wood, Rocks, Sculptures, Misc, Reef and Shells.
    int GetTotalDecorationCount() const;
    bool CheckAnyFilterWorkInAquarium() const;
    bool CheckAnyHeaterWorkInAquarium() const;
    bool CheckAnyThermometerInAquarium() const;
    // Objects of decorationsList carrying a HeaterManager, in list order.
    std::vector<engine::GameObject*> GetHeaterObjects() const;
    // The living part of every plant of _grabItemsList, in list order.
    std::vector<PlacedPlant*> GetPlacedPlants() const;
    // The same as PlantManager (creatures area), typed where that type is known.
    template <typename P = PlantManager>
    std::vector<P*> GetPlants() const {
        std::vector<P*> out;
        for (PlacedPlant* plant : GetPlacedPlants()) out.push_back(static_cast<P*>(plant));
        return out;
    }
    // A missing object logs an error and counts as no decoration.
    static bool IsGrabItemDecoration(const GrabItem* grabItem);

    // The lists themselves, not copies.
    std::vector<engine::Ref<engine::GameObject>>& GetDecorationsList() { return decorationsList; }
    std::vector<int32_t>& GetDecorationsIDList() { return decorationsIDList; }
    std::vector<engine::Ref<ThermometerManager>>& GetThermometrManagerList() { return thermometerManagerList; }

    // ---- record lists for the save (each call builds a new list) ----
    // Over _grabItemsList: a plant's satisfaction JSON / planned death date, "" for other objects.
    std::vector<std::string> GetPlantsSatisfactionData() const;
    std::vector<std::string> GetPlantPlannedDeathData() const;
    // Over decorationsList.
    std::vector<engine::Vector3> GetDecorationsPositionList() const;
    std::vector<engine::Vector3> GetDecorationsParentPositionList() const;
    std::vector<engine::Quaternion> GetDecorationsRotationList() const;
    std::vector<engine::Quaternion> GetDecorationParentRotationList() const;
    std::vector<engine::Vector3> GetDecorationsPatentScaleList() const;
    // Missing objects skipped.
    std::vector<bool> GetDecorationsIsStaticList() const;
    std::vector<float> GetItemCostList() const;
    // Objects without a GrabItem skipped.
    std::vector<bool> GetItemDirtyList() const;
    // The heater setting for heaters, 0 for everything else.
    std::vector<int32_t> GetHeaterTemperatureList() const;
    // Missing objects skipped; false for everything but a dead plant.
    std::vector<bool> GetIsPlantDeadList() const;

private:
    bool IsInDecorationsList(const engine::GameObject* object) const;
    int IndexInDecorationsList(const engine::GameObject* object) const;
};

}  // namespace game
