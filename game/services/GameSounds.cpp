/*
 * Registers the game's sound recipes with the engine's synthesiser under the names the game plays
 * them by. An entry joins its playback properties to a function that makes the samples. Two local
 * helpers build the entries, and the one for effects fixes them as mono, without a loop and not
 * deferred. The whole list runs under a once-flag, so repeated calls add nothing.
 */
#include "game/services/GameSounds.h"

#include <mutex>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthDsp.h"
#include "game/services/SoundRecipes.h"

namespace game {

void GameSounds::Register() {
    static std::once_flag once;
    // A second thread calling at the same time waits here until the list is complete, so no caller
    // goes on with half the sounds registered.
    std::call_once(once, [] {
        using engine::Synth;
        using engine::synth::Frames;
        using namespace sounds;
        auto add = [](std::string name, Synth::Kind kind, float peak, int channels, int loopFrames, bool deferred,
                      std::function<std::vector<float>()> make) {
            Synth::Register({std::move(name), kind, peak, channels, loopFrames, deferred, std::move(make)});
        };
        auto effect = [&add](std::string name, float peak, std::vector<float> (*fn)()) {
            add(std::move(name), Synth::Kind::Effect, peak, 1, 0, false, fn);
        };
        effect("OpenInventory", 0.55f, &OpenInventory);
        effect("CloseInventory", 0.5f, &CloseInventory);
        effect("BuyItem", 0.6f, &BuyItem);
        effect("GetMoney", 0.55f, &GetMoney);
        effect("GiveFood", 0.5f, &GiveFood);
        effect("TakeOffBackground", 0.55f, &TakeOffBackground);
        effect("HitBackground", 0.65f, &HitBackground);
        effect("AttackOnFish", 0.6f, &AttackOnFish);
        effect("PickOff", 0.6f, &PickOff);
        effect("WaterSplash", 0.7f, &WaterSplash);
        effect("PutSalt", 0.45f, &PutSalt);
        effect("GlassSparkle", 0.5f, &GlassSparkle);
        // The lambda copies i, because it can run after the loop has moved on; each footstep keeps
        // its own number.
        for (int i = 0; i < 4; ++i)
            add("FootStep" + std::to_string(i), Synth::Kind::Effect, 0.5f, 1, 0, false, [i] { return FootStep(i); });
        // One frame count serves both as the loop length and as the recipe's argument, which keeps
        // the two equal.
        const int tap = Frames(4.0);
        add("TapWater", Synth::Kind::Loop, 0.45f, 1, tap, false, [tap] { return TapWater(tap); });
        add("GetWaterToBucket", Synth::Kind::Loop, 0.5f, 1, tap, false, [tap] { return GetWaterToBucket(tap); });
        const int scrub = Frames(2.0);
        add("GlassScrub", Synth::Kind::Loop, 0.4f, 1, scrub, false, [scrub] { return GlassScrub(scrub); });
        const int amb = Frames(12.0);
        add("AquariumAmbient", Synth::Kind::Loop, 0.35f, 2, amb, true, [amb] { return AquariumAmbient(amb); });
        for (int i = 0; i < kMusicTracks; ++i)
            add("Music" + std::to_string(i), Synth::Kind::Music, 0.6f, 2, MusicFrames(i), true, [i] { return Music(i); });
    });
}

}  // namespace game
