#pragma once
// The list of every plant species, prepared once at start.
#include <vector>

#include "game/data/PlantScriptable.h"

namespace game {

class AllPlantScriptables {
public:
    std::vector<PlantScriptable*> allPlantScriptables;

    // Recomputes every species' level totals, in list order.
    void Initialize() {
        for (PlantScriptable* plant : allPlantScriptables)
            if (plant) plant->RecalculateSatisfactionData();
    }
};

}  // namespace game
