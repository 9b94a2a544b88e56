#pragma once
// The shop's models of the catalogue items that are not placed as they are: a fish in its bag, a
// tank on show, a jar of food, a bag of soil. Registered under the catalogue's template names
// ("Shop/" + item id). The shop previews them; buying reads what they carry (the fish to throw in,
// the tank to build, the soil material).
//   fish:  bag root (EditPlayerBag, no body)  > "Fish" (SetFishCorrectSize, the fish)
//   tank:  root (BuyAquarium, no body)        > glass, water and rim meshes
//   food, soil: root (kinematic body, SoilBag for soil) > the mesh
namespace game {

class GameData;

class ShopModels {
public:
    static void RegisterAll(const GameData& data);
};

}  // namespace game
