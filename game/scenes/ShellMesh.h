#pragma once
// Shell meshes for the shell decorations, resting on the ground (lowest point at y 0): a valve lying
// convex side up (a scallop's ribbed fan, or a cockle's rounder, higher, finely ribbed dome with
// growth bands), or a whorl (a snail's low round spiral, or a conch's tall spire). The same seed gives
// the same shell. Triangles wound like
// the engine's generators (face normal Cross(b - a, c - a) points out).
#include <cstdint>

#include "engine/render/Mesh.h"

namespace game {

enum class ShellStyle { Scallop, Spiral, Cockle, Conch };

class ShellMesh {
public:
    static engine::MeshPtr Build(ShellStyle style = ShellStyle::Scallop, float size = 0.1f, uint32_t seed = 1);
};

}  // namespace game
