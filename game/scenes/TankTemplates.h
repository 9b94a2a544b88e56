#pragma once
// Tank templates, one per tank size of the content, registered as "Aquarium" + the size's name
// ("AquariumNano", "AquariumSmall", ...). A template is built from the size's inner dimensions; its
// root stands on the bench at the outside bottom centre of the glass, x to the right, z away from the
// viewer:
//   Aquarium<Name>              SetCameraToPosition, IsAquariumEmpty, AquariumDeviceHolders,
//                               WaterManager, PutSoil, tank-volume BoxCollider (trigger)
//     Glass/Front Back Left Right Bottom   panes (Glass, solid BoxCollider, layer Default)
//     Rim                       the dark frame at the top and bottom edges
//     Backgrounds/BackWall      where a background hangs outside the back glass (the root carries
//                               Background); LeftWall and RightWall on the larger tanks, which take
//                               one background per wall; BackWall/PlayerPicture/Picture shows the
//                               player's first own picture (PlayerImageLoader)
//     Soil                      the soil body, tag "AquariumGround", layer "AquariumBackground"
//     WaterSurface              the water surface object; WaterVolume below it; its child
//                               SurfaceTrigger is tagged "FeedFish"
//     FullWaterLevel            where the surface sits in a full tank
//     InsideAquarium            trigger over the water, tag "InsideAquarium"
//     FeedFishPoint, ThrowFishPoint, PutSaltPoint, LookAtPoint
//     HeaterHolder, FilterHolder, ThermometerHolder
//     FishSpawner               SchoolController, centred in the water with its swim box
//   and on the root the feeding, stocking and breeding parts (UseFishFood, FoodAnimation, MoveFish,
//   PutFishToAquarium, BornFishInAquariumManager)
//     Bubbles                   bubble stream by the filter, started when the tank is full
//   The root also carries the ambient loop (an AudioSource playing "AquariumAmbient").
// The tank's triggers sit on the "Ignore Raycast" layer, so placement, settling and fish rays that
// leave that layer out of their masks never see them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class AquariumSO;
class GameData;

class TankTemplates {
public:
    static std::string TemplateName(const AquariumSO& size);
    // Template names in aquariumId order (the order of NewAquariumsManager's template list).
    static std::vector<std::string> TemplateNames(const GameData& data);
    // Registers one template per tank size.
    static void RegisterAll(const GameData& data);
    // Builds the tank of one size (the builders call this with the shared game data's size).
    static engine::GameObject* Build(const AquariumSO& size);

    // Sizes derived from a tank size, shared by the builder and its tests.
    static float SoilFrontHeight(const AquariumSO& size);
    static float SoilBackHeight(const AquariumSO& size);
    // Medium tanks and larger take a background on the back and on each side wall; the smaller ones
    // one background at a time, on the back.
    static bool TakesManyBackgrounds(const AquariumSO& size);
};

}  // namespace game
