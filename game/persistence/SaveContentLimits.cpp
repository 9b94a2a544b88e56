/*
 * Flattens the game's content into plain tables, which the lookups then answer from without going
 * back to the content.
 */
#include "game/persistence/SaveContentLimits.h"

#include <algorithm>

#include "game/data/AquariumSO.h"
#include "game/data/FishScriptable.h"
#include "game/data/GameData.h"
#include "game/data/PlaceableItem.h"
#include "game/data/PlantScriptable.h"

namespace game {

bool SaveContentLimits::IsTankType(int32_t type) const {
    return std::find(tankTypes.begin(), tankTypes.end(), type) != tankTypes.end();
}

// The pointer leads into saveIds, so it holds only while that vector is unchanged; negative and
// too large identifiers give null.
const SaveContentLimits::SaveIdInfo* SaveContentLimits::SaveId(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= saveIds.size()) return nullptr;
    return &saveIds[static_cast<size_t>(id)];
}

SaveContentLimits SaveContentLimits::FromContent(const GameData& data) {
    SaveContentLimits limits;
    for (const AquariumSO* size : data.AquariumSizes())
        if (size) limits.tankTypes.push_back(size->aquariumId);
    // Species numbers are indices of the spawner's templates: a gap is a species no tank has.
    for (const FishScriptable* fish : data.AllFish().allFishScriptables) {
        if (!fish || fish->idNumber < 0 || fish->idNumber > 4096) continue;
        const auto index = static_cast<size_t>(fish->idNumber);
        // Filling with 0 marks the gaps: numbers 0 and 3 alone give four entries, with 0 at 1 and
        // 2. The floor of 1 below keeps a real species from looking like a gap.
        if (limits.fishMaxLevel.size() <= index) limits.fishMaxLevel.resize(index + 1, 0);
        limits.fishMaxLevel[index] = std::max<int32_t>(1, fish->MaxLevel());
    }
    const int count = static_cast<int>(data.SaveIdCatalogue().Items().size());
    for (int id = 0; id < count; ++id) {
        SaveIdInfo info;
        const Item* item = data.GetItemBySaveId(id);
        info.placeable = dynamic_cast<const PlaceableItem*>(item) != nullptr;
        // placeable is tested first because item may be null here.
        info.background = info.placeable && item->ItemCategory() == ItemCategory::Backgrounds;
        if (const PlantScriptable* plant = item ? data.FindPlantByItem(item) : nullptr)
            info.plantMaxLevel = std::max<int32_t>(1, plant->MaxLevel());
        // Pushed even for an identifier without an item, so that position and identifier stay
        // equal.
        limits.saveIds.push_back(info);
    }
    return limits;
}

}  // namespace game
