#pragma once
// A small stand-alone patch of dirt in stages: one stage object per level 0 .. _maxDirtnessLevel,
// exactly one shown. It wakes at a random level; cleaning lowers it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Dirt : public engine::Component {
public:
    int _maxDirtnessLevel = 3;
    std::vector<engine::Ref<engine::GameObject>> _dirtnessLevels;  // one per level 0 .. max
    int _dirtnessLevel = 0;

    void OnEnable() override;
    void Update() override;

    // Lowers the level by cleaningPower, not below 0.
    void Clean(int cleaningPower);
    bool NeedsCleaning() const { return _dirtnessLevel > 0; }
    // Shows the stage object of that level and hides the others; a level outside 0 .. max logs
    // "Desired dirtness level is out of range" and changes nothing.
    void EnableDirtnessLevel(int level);
};

}  // namespace game
