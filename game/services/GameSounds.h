#pragma once
// The game's sounds, made by the engine's synthesiser from the game's recipes.
//
// Effects (mono): "OpenInventory", "CloseInventory", "BuyItem", "GetMoney", "GiveFood",
// "TakeOffBackground", "HitBackground", "AttackOnFish", "PickOff", "WaterSplash", "PutSalt",
// "FootStep0".."FootStep3", and the seamless loops "TapWater" and "GetWaterToBucket".
// Ambience and music (stereo, seamless loops): "AquariumAmbient", "Music0", "Music1", "Music2".
// Effects are made at once in a few milliseconds; the ambience and the music are long, so theirs are
// deferred clips made on a worker thread.
//
// Register() hands the recipes to engine::Synth once per process; every place that asks the synthesiser
// for a game sound calls it first (it is cheap after the first call).
namespace game {

class GameSounds {
public:
    static void Register();
};

}  // namespace game
