#pragma once
// What the procedural model builders need to give a catalogue item a believable look: a shape
// kind, two colours and an overall size in world units (metres).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace game {

struct ModelHint {
    // Shape kind the builder understands, e.g. "shell_scallop", "rock_round", "branch".
    std::string shape;
    engine::Color color{1, 1, 1, 1};
    engine::Color accentColor{1, 1, 1, 1};
    // Bounding size: x width, y height, z depth.
    engine::Vector3 size{0.05f, 0.05f, 0.05f};
};

}  // namespace game
