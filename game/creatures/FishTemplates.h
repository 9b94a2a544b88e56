#pragma once
// The fish templates, built from the species data: one school fish per species (what a tank's
// spawner creates), one thrown fish per species (what stocking drops into the tank) and one shop
// model per species (the fish in its bag), plus the food and splash effects.
//
// A school fish: root "Fish <species>" tagged "Fish" on FishLayer, with a kinematic rigid body, a
// trigger box around the body, the fish component and an inspection component; its child "Model"
// carries the procedural two-tone body (length from the species look, proportions from its body
// ratio, fins from its fin style, stripes or bands from its pattern) and the swim clip that bends the
// tail. The root's scale is the level size; the model's scale is the species' body length.
//
// Builders look the species up by number each time they run, so they outlive a reload of the data.
#include <string>

#include "engine/core/Layers.h"
#include "game/aquarium/GameLayers.h"

namespace game {

class GameData;
class FishScriptable;
class SchoolController;

class FishTemplates {
public:
    // Fish live on this layer: taps reach it, and the tank's avoidance mask leaves it out so fish
    // steer around glass, soil and decorations rather than each other.
    static constexpr int FishLayer = game::Layer::BaseItem;
    // Seconds of one tail beat at clip speed 1 (the spawner scales the speed by the swim speed).
    static constexpr float SwimClipSeconds = 0.2f;

    static std::string SchoolFishTemplate(const FishScriptable& species);
    static std::string ThrownFishTemplate(const FishScriptable& species);
    static std::string BagFishTemplate(const FishScriptable& species);
    static constexpr const char* FoodParticleTemplate = "FoodParticle";
    static constexpr const char* WaterSplashTemplate = "WaterSplashParticle";

    // Registers every template for the species of `data` (and the two effects). Safe to call again.
    static void RegisterAll(const GameData& data);
    // Gives a spawner one template per species, in species-number order.
    static void FillSpawner(SchoolController& spawner, const GameData& data);
};

}  // namespace game
