#pragma once
// The per-species breeding flags of one tank: one flag per species template of the tank's spawner,
// created when the tank starts. The fish life step raises a species' flag while one of its fish is
// in good condition with company of its kind; nothing in the game reads the flags.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class BornFishInAquariumManager : public engine::Component {
public:
    std::vector<bool> canBornFishList;

    // Sizes the list from the spawner of the tank on the same object (all flags false).
    void Start() override;
    void CreateFlags(int speciesCount) { canBornFishList.assign(static_cast<size_t>(speciesCount > 0 ? speciesCount : 0), false); }
    // Out-of-range species numbers are ignored.
    void SetCanBornFish(int species, bool value);
    bool GetCanBornFish(int species) const;
};

}  // namespace game
