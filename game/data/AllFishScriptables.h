#pragma once
// The list of every fish species, prepared once at start (level totals, number map).
#include <map>
#include <vector>

#include "game/data/FishScriptable.h"

namespace game {

class AllFishScriptables {
public:
    std::vector<FishScriptable*> allFishScriptables;      // authored order
    std::map<int32_t, FishScriptable*> fishDataDictionary; // built by Initialize

    // Recomputes every species' level totals and rebuilds the number map. A duplicated number
    // is logged and the species stored first keeps it.
    void Initialize();
    // By species number, from the map; nullptr when unknown.
    FishScriptable* Find(int32_t idNumber) const;
};

}  // namespace game
