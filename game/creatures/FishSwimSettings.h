#pragma once
// How fish swim in a tank of a given size: the spawner's swim box and probe settings, and the
// water-surface ceiling the fish's upward probe sees. Tanks are well under a metre across, so the
// probes are short and turn hard; the swim box keeps waypoints clear of the glass so that a fish
// escaping a corner (probing off for three seconds) turns round before it reaches the glass.
//
// Measured headless over ten minutes with ten fish of three species, several seeds, at 60 and 30
// frames per second: in the small, medium and big tanks no fish left the water; in the nano tank, the
// tightest, a fish now and then squeezed between a rock and the front glass and out.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace game {

class SchoolController;

class FishSwimSettings {
public:
    // The ceiling lives on a layer of its own: only the fish probes look for it.
    static constexpr int CeilingLayer = 3;
    static constexpr float CeilingThickness = 0.01f;
    // Clearance of the swim box from the glass (each side) and the band trimmed off its height.
    static constexpr float SideClearance = 0.08f;
    static constexpr float FrontBackClearance = 0.07f;
    static constexpr float HeightTrim = 0.02f;

    // Swim box, probes and turning for water of inner `width` × `depth` with fish swimming between
    // two heights `swimHeight` apart (the spawner sits in the middle).
    static void Apply(SchoolController& spawner, float width, float depth, float swimHeight);
    // Everything the fish probes see: all layers but the triggers' "Ignore Raycast", the fish
    // themselves and the interface.
    static uint32_t AvoidanceMask();
    // A thin trigger named "FishCeiling" just above the water surface, covering the water: the fish's
    // upward probe turns them down before they break the surface. A child of the water-surface
    // object, so it follows the water level.
    static engine::GameObject* AddSurfaceCeiling(engine::Transform* waterSurface, float width, float depth);
};

}  // namespace game
