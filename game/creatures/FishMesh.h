#pragma once
// The fish mesh: one body length long (the tail fin reaches a little beyond), head towards +z, tail
// towards -z. A two-tone body shaped by the species (slim torpedo to round disc), its markings painted
// into the vertex colours, eyes, a dorsal and an anal fin that follow the back and the belly,
// pectorals, and a tail of the species' kind. uv2.x is the bend weight: 0 in the front half, rising to
// 1 at the base of the tail fin and beyond it across the fin. uv2.y moves the fins with the swim
// clip: 0 on the body, rising from a fin's root to its edge, positive for the fins that ripple
// sideways (tail, dorsal, anal), negative for the pectorals that beat up and down. Triangles wound like the engine's
// generators (face normal Cross(b - a, c - a) points out).
#include "engine/math/Color32.h"
#include "engine/render/Mesh.h"

namespace game {

struct FishStyle {
    enum class Tail { Forked, Fan, Double, Round, Pointed };
    enum class Marking { None, Stripe, Bands, Neon, Lambchop };

    engine::Color32 topColor{230, 120, 40};
    engine::Color32 bellyColor{250, 225, 190};
    engine::Color32 finColor{240, 150, 70};
    engine::Color32 patternColor{30, 30, 30};
    // The second colour of a marking (the red of a neon's lower flank).
    engine::Color32 accentColor{220, 40, 50};
    float height = 0.36f;      // body height as a fraction of the length
    float width = 0.16f;       // body thickness as a fraction of the length
    float tailSize = 0.34f;    // tail fin span as a fraction of the length
    float dorsalSize = 0.16f;  // dorsal fin height as a fraction of the length
    // How far back the dorsal fin reaches (0 a short fin over the middle, 1 all along the back).
    float dorsalLength = 0.35f;
    Tail tail = Tail::Forked;
    Marking marking = Marking::None;
    int stripes = 0;  // vertical bands for Marking::Bands (0: by body shape)
};

class FishMesh {
public:
    static engine::MeshPtr Build(const FishStyle& style = {});
};

}  // namespace game
