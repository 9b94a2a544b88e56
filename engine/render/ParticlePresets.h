#pragma once
// Ready-made looks for the tank's particle effects, sized for a tank about one unit across.
#include "engine/render/ParticleSystem.h"

namespace engine {

class ParticlePresets {
public:
    // Bubbles rising from a filter outlet: a thin looping stream that weaves as it rises.
    static void Bubbles(ParticleSystem& ps);
    // A burst of food flakes that drift and sink slowly.
    static void FoodFlakes(ParticleSystem& ps);
    // A splash of droplets thrown up where something hits the water, falling back.
    static void Splash(ParticleSystem& ps);
};

}  // namespace engine
