/*
 * Fills the settings of a particle system that the caller owns. Each preset takes main() by
 * reference and first assigns a fresh ParticleSettings, so nothing from an earlier preset remains,
 * fields not named keep their defaults, and a caller's own adjustments must come after the call.
 * Bubbles and SaltGrains loop at a steady rate, while the other three have no rate over time and
 * rely on a burst.
 */
#include "game/aquarium/ParticlePresets.h"

namespace game {

using engine::Color;
using engine::ParticleSettings;
using engine::ParticleShape;
using engine::ParticleSpace;
using engine::ParticleStyle;
using engine::Vector3;
using engine::ParticleSystem;

void ParticlePresets::Bubbles(ParticleSystem& ps) {
    ParticleSettings& s = ps.main();
    s = ParticleSettings{};
    s.loop = true;
    s.duration = 5;
    // World space leaves the bubbles already released where they are when the emitter moves.
    s.simulationSpace = ParticleSpace::World;
    s.startLifetimeMin = 2.2f;
    s.startLifetimeMax = 3.6f;
    s.startSpeedMin = 0.14f;
    s.startSpeedMax = 0.24f;
    s.startSizeMin = 0.010f;
    s.startSizeMax = 0.028f;
    s.startColorA = Color(1, 1, 1, 0.75f);
    s.startColorB = Color(0.85f, 0.97f, 1.0f, 0.6f);
    // Nine a second, living 2.9 s on average, keeps about 26 bubbles alive at once.
    s.rateOverTime = 9;
    s.shape = ParticleShape::Cone;
    s.angle = 6;
    s.radius = 0.015f;
    s.wobble = 0.025f;
    s.wobbleFrequency = 1.6f;
    s.sizeAtEnd = 1.35f;  // they grow as the pressure drops
    s.fadeIn = 0.08f;
    s.fadeOut = 0.12f;
    s.style = ParticleStyle::Bubble;
}

void ParticlePresets::FoodFlakes(ParticleSystem& ps) {
    ParticleSettings& s = ps.main();
    s = ParticleSettings{};
    s.loop = false;
    s.duration = 1.6f;
    s.playOnAwake = false;
    // With no steady rate the burst of 36 is the whole effect, and with playOnAwake off the owner
    // has to start it.
    s.rateOverTime = 0;
    s.burstCount = 36;
    s.startLifetimeMin = 3.5f;
    s.startLifetimeMax = 6.0f;
    s.startSpeedMin = 0.05f;
    s.startSpeedMax = 0.25f;
    s.startSizeMin = 0.010f;
    s.startSizeMax = 0.022f;
    s.startColorA = Color(0.82f, 0.52f, 0.22f, 1);
    s.startColorB = Color(0.95f, 0.78f, 0.38f, 1);
    s.gravityModifier = 0.012f;
    // Drag uses up the starting speed, which leaves the slow sinking to the weak gravity.
    s.drag = 1.8f;
    s.wobble = 0.018f;
    s.wobbleFrequency = 0.9f;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.04f;
    s.fadeIn = 0.02f;
    s.fadeOut = 0.2f;
    s.style = ParticleStyle::Flake;
}

void ParticlePresets::SaltGrains(ParticleSystem& ps) {
    ParticleSettings& s = ps.main();
    s = ParticleSettings{};
    s.loop = true;
    s.duration = 1.0f;
    s.playOnAwake = false;
    // 260 a second, living 0.7 s on average, is about 182 grains alive once the stream is full; a
    // longer life raises that number in step.
    s.rateOverTime = 260;
    s.startLifetimeMin = 0.5f;
    s.startLifetimeMax = 0.9f;
    s.startSpeedMin = 0.02f;
    s.startSpeedMax = 0.08f;
    s.startSizeMin = 0.004f;
    s.startSizeMax = 0.009f;
    s.startColorA = Color(0.93f, 0.95f, 0.97f, 1);
    s.startColorB = Color(1.0f, 1.0f, 1.0f, 1);
    s.gravityModifier = 0.6f;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.015f;
    s.fadeIn = 0.02f;
    s.fadeOut = 0.15f;
    s.style = ParticleStyle::Flake;
}

void ParticlePresets::Splash(ParticleSystem& ps) {
    ParticleSettings& s = ps.main();
    s = ParticleSettings{};
    s.loop = false;
    s.duration = 1.0f;
    s.playOnAwake = false;
    s.rateOverTime = 0;
    s.burstCount = 40;
    s.startLifetimeMin = 0.45f;
    s.startLifetimeMax = 0.9f;
    // Even the slowest droplet leaves about three times as fast as the fastest bubble (0.7 against
    // 0.24).
    s.startSpeedMin = 0.7f;
    s.startSpeedMax = 1.4f;
    s.startSizeMin = 0.014f;
    s.startSizeMax = 0.04f;
    s.startColorA = Color(0.92f, 0.98f, 1.0f, 0.9f);
    s.startColorB = Color(0.70f, 0.88f, 0.95f, 0.7f);
    s.gravityModifier = 0.55f;
    s.shape = ParticleShape::Cone;
    s.angle = 38;
    s.radius = 0.05f;
    s.sizeAtEnd = 0.6f;
    s.fadeIn = 0.0f;
    s.fadeOut = 0.35f;
    s.style = ParticleStyle::SoftDot;
}

void ParticlePresets::Sparkle(ParticleSystem& ps) {
    ParticleSettings& s = ps.main();
    s = ParticleSettings{};
    s.loop = false;
    s.duration = 1.0f;
    s.playOnAwake = false;
    s.rateOverTime = 0;
    s.burstCount = 70;
    s.startLifetimeMin = 0.35f;
    s.startLifetimeMax = 1.0f;
    s.startSpeedMin = 0.0f;
    // A glint drifts at most 0.02 units in its longest life of 1 s, so it stays on the pane.
    s.startSpeedMax = 0.02f;
    s.startSizeMin = 0.006f;
    s.startSizeMax = 0.022f;
    s.startColorA = Color(1.0f, 1.0f, 1.0f, 1.0f);
    s.startColorB = Color(0.75f, 0.95f, 1.0f, 0.9f);
    s.shape = ParticleShape::Box;
    s.axis = Vector3(0, 0, -1);
    // A unit pane to start from; the size of the real pane must be set after this call, since
    // calling the preset again restores these values.
    s.boxSize = Vector3(1, 1, 0.002f);
    s.sizeAtEnd = 0.15f;
    s.fadeIn = 0.15f;
    s.fadeOut = 0.6f;
    s.style = ParticleStyle::SoftDot;
    s.additive = true;
}

}  // namespace game
