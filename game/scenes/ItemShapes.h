#pragma once
// Procedural meshes for the catalogue's model hints: every shape the content names, coloured from
// the hint's two colours and fitted to its size, centred on the origin.
#include <cstdint>
#include <string>

#include "engine/render/Mesh.h"
#include "game/data/ModelHint.h"

namespace game {

struct ItemShape {
    engine::MeshPtr mesh;
    // Plants sway; decorations do not.
    bool sways = false;
    float glossiness = 0.3f;
};

class ItemShapes {
public:
    // The mesh for a hint; `seed` varies the shapes that have randomness (rocks, roots, corals).
    // An unknown shape gets a rounded rock of the hint's colour (and a warning).
    static ItemShape Make(const ModelHint& hint, uint32_t seed);
    static bool IsKnownShape(const std::string& shape);
};

}  // namespace game
