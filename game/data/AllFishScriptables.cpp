/*
 * Initialize fills the number map that Find searches, so a lookup made earlier returns nullptr.
 */
#include "game/data/AllFishScriptables.h"

#include "engine/core/Log.h"

namespace game {

void AllFishScriptables::Initialize() {
    fishDataDictionary.clear();
    for (FishScriptable* fish : allFishScriptables)
        if (fish) fish->RecalculateSatisfactionData();
    for (FishScriptable* fish : allFishScriptables) {
        if (!fish) continue;
        // If two species carry number 3, the later one stays out of the map but remains in the
        // list, with its totals already recomputed above.
        if (fishDataDictionary.contains(fish->idNumber)) {
            engine::Log::Error(engine::Str("Duplicated fish id detected for id ", fish->idNumber, ", name ", fish->name));
            continue;
        }
        fishDataDictionary.emplace(fish->idNumber, fish);
    }
}

FishScriptable* AllFishScriptables::Find(int32_t idNumber) const {
    auto it = fishDataDictionary.find(idNumber);
    return it == fishDataDictionary.end() ? nullptr : it->second;
}

}  // namespace game
