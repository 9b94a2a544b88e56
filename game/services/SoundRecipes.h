#pragma once
// The game's sound recipes (GameSounds registers them with the synthesiser). Effects are mono; the
// ambient bed and the music are stereo, interleaved. None is finished: the synthesiser fades edges,
// removes offsets and sets the level.
#include <vector>

namespace game::sounds {

std::vector<float> OpenInventory();
std::vector<float> CloseInventory();
std::vector<float> BuyItem();
std::vector<float> GetMoney();
std::vector<float> GiveFood();
std::vector<float> TakeOffBackground();
std::vector<float> HitBackground();
std::vector<float> AttackOnFish();
std::vector<float> PickOff();
std::vector<float> WaterSplash();
std::vector<float> PutSalt();
// Loops: exactly loopFrames frames long, seamless.
std::vector<float> TapWater(int loopFrames);
std::vector<float> GetWaterToBucket(int loopFrames);
std::vector<float> FootStep(int variant);
std::vector<float> AquariumAmbient(int loopFrames);
// The sponge rubbing wet glass while it moves: soft strokes of foam with a faint squeak.
std::vector<float> GlassScrub(int loopFrames);
// A pane wiped clean: a short run of glassy twinkles.
std::vector<float> GlassSparkle();

// Music: three calm loops.
constexpr int kMusicTracks = 3;
int MusicFrames(int track);
std::vector<float> Music(int track);

}  // namespace game::sounds
