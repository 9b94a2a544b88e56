#pragma once
// The fish of one tank as the tank controller needs them: the fish, how many species the tank keeps
// a tally for, what the fish are worth, and the water check after the tank's water type changes. The
// creatures area answers it: the tank's spawner (SchoolController) is one.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SchoolChild;

class TankFish : public engine::Component {
public:
    // Live fish, oldest first.
    virtual std::vector<SchoolChild*> Fish() const = 0;
    virtual int FishCount() const = 0;
    // One tally entry per species template.
    virtual int SpeciesTemplateCount() const = 0;
    // Sum of the live fish's costs.
    virtual float FishValue() const = 0;
    // Fish of that water type stop dying of bad water; the others start to (when fish can die).
    virtual void CheckFishWaterType(const std::string& waterType) = 0;
};

}  // namespace game
