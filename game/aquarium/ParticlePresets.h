#pragma once
// The looks of the tank's particle effects, sized for a tank about one unit across.
#include "engine/render/ParticleSystem.h"

namespace game {

class ParticlePresets {
public:
    // Bubbles rising from a filter outlet: a thin looping stream that weaves as it rises.
    static void Bubbles(engine::ParticleSystem& ps);
    // A burst of food flakes that drift and sink slowly.
    static void FoodFlakes(engine::ParticleSystem& ps);
    // A splash of droplets thrown up where something hits the water, falling back.
    static void Splash(engine::ParticleSystem& ps);
    // The twinkle of a pane wiped clean: bright glints spread over a box (set boxSize to the pane)
    // that flare and fade within a second.
    static void Sparkle(engine::ParticleSystem& ps);
    // White salt grains pouring out of a bag while it plays, falling fast.
    static void SaltGrains(engine::ParticleSystem& ps);
};

}  // namespace game
