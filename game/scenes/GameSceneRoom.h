#pragma once
// The room of the game scene: a calm room in warm afternoon light with a wooden bench in the middle
// (its top carries the spot "DesignerAquariumPosition" where tanks stand), a plank floor with a rug,
// softly coloured walls with a window and a framed picture, and a potted plant beside the bench.
// The camera orbits up to two metres around the tank, so the room closes all round.
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

class GameSceneRoom {
public:
    // Height of the bench top, where the tank stands.
    static constexpr float BenchTopHeight = 0.78f;

    // Lighting (ambient, the sun through the window) and the room's objects; returns the bench spot.
    static engine::GameObject* Build();
};

}  // namespace game
