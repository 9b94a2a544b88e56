#pragma once
// The fish mesh: one unit long, head towards +z, tail towards -z, a streamlined two-tone body (vertex
// colours) with eyes, dorsal, pectoral and forked tail fins, shaped by a species' style. uv2.x is the
// tail bend weight: 0 in the front half, rising to 1 at the base of the tail fin and beyond it across
// the fin. Triangles wound like the engine's generators (face normal Cross(b - a, c - a) points out).
#include "engine/math/Color32.h"
#include "engine/render/Mesh.h"

namespace game {

struct FishStyle {
    engine::Color32 topColor{230, 120, 40};
    engine::Color32 bellyColor{250, 225, 190};
    engine::Color32 finColor{240, 150, 70};
    float height = 0.36f;     // body height as a fraction of the length
    float width = 0.16f;      // body thickness as a fraction of the length
    float tailSize = 0.34f;   // tail fin span as a fraction of the length
    float dorsalSize = 0.16f; // dorsal fin height as a fraction of the length
    int stripes = 0;          // darker vertical bands across the back
};

class FishMesh {
public:
    static engine::MeshPtr Build(const FishStyle& style = {});
};

}  // namespace game
