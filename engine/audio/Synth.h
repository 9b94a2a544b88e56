#pragma once
// The game's sounds, made in code so it ships with sound and no binary assets.
//
// Effects (mono): "OpenInventory", "CloseInventory", "BuyItem", "GetMoney", "GiveFood",
// "TakeOffBackground", "HitBackground", "AttackOnFish", "PickOff", "WaterSplash", "PutSalt",
// "FootStep0".."FootStep3", and the seamless loops "TapWater" and "GetWaterToBucket".
// Ambience and music (stereo, seamless loops): "AquariumAmbient", "Music0", "Music1", "Music2".
//
// Every clip is 48 kHz, starts and ends on silence (loops: the last sample flows into the first),
// carries no DC offset and peaks at most 0.9. Make() builds a clip on first request and caches it
// (the cache holds immutable samples only, so it is shared for the life of the process). Effects are
// made at once in a few milliseconds; the music is long, so its clips come back at once as deferred
// clips whose samples are computed on a worker thread (a voice on one waits silently until ready).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class Synth {
public:
    // nullptr (and an error line) for a name it does not know.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
    // A fresh clip made now on the calling thread, bypassing the cache (tools and benchmarks).
    static std::shared_ptr<AudioClip> Render(std::string_view name);
    static bool Has(std::string_view name);
    // Every name Make knows, effects first.
    static const std::vector<std::string>& Names();
    static const std::vector<std::string>& MusicNames();
    // True for the clips made to loop ("TapWater", "GetWaterToBucket", "AquariumAmbient", music).
    static bool IsLoop(std::string_view name);
    // Starts every deferred clip now so it is ready by the time it is wanted.
    static void Prewarm();
};

}  // namespace engine
