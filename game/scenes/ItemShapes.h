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
    // The solid body the item stands, sinks and touches with (the catalogue's size). A plant's
    // leaves spread wider than its body, as a real plant's crown is wider than its roots and stems.
    engine::Vector3 bodySize;
};

class ItemShapes {
public:
    // How much wider than its body a plant's leaves reach (the model's width and depth over the
    // catalogue's size; its height is the catalogue's).
    static constexpr float PlantSpread = 2.0f;
    // The mesh for a hint; `seed` varies the shapes that have randomness (rocks, roots, corals).
    // An unknown shape gets a rounded rock of the hint's colour (and a warning).
    static ItemShape Make(const ModelHint& hint, uint32_t seed);
    static bool IsKnownShape(const std::string& shape);
};

}  // namespace game
