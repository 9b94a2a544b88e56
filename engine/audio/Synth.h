#pragma once
// Sounds made in code, so a game can ship with sound and no binary assets. A game registers its
// recipes by name; Make() builds a clip from its recipe on first request and caches it.
//
// Every clip is 48 kHz and leaves the synthesiser finished: no DC offset and a fixed peak (the
// recipe's), and effects also start and end on silence (loops: the last sample flows into the first,
// which the recipe makes so). The cache holds immutable samples only, so it is shared for the life of
// the process. Short clips are made at once; a deferred recipe (long music) comes back at once as a
// deferred clip whose samples are computed on a worker thread (a voice on one waits silently until
// ready). The cache joins those workers when it is destroyed at exit, after every static made since it
// was: data a deferred recipe reads must be constant or never destroyed. The building blocks for
// recipes are in SynthDsp.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class Synth {
public:
    enum class Kind { Effect, Loop, Music };
    struct Recipe {
        std::string name;
        Kind kind = Kind::Effect;
        float peak = 0.5f;   // level the clip is normalised to
        int channels = 1;    // stereo recipes make interleaved samples
        int loopFrames = 0;  // deferred recipes: the length, known before the samples exist
        bool deferred = false;
        std::function<std::vector<float>()> make;
    };
    // Adds a recipe. A name that is already known keeps its first recipe (a warning says so).
    static void Register(Recipe recipe);

    // nullptr (and an error line) for a name it does not know.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
    // A fresh clip made now on the calling thread, bypassing the cache (tools and benchmarks).
    static std::shared_ptr<AudioClip> Render(std::string_view name);
    static bool Has(std::string_view name);
    // Every registered name, in the order of registration; MusicNames those of kind Music.
    static std::vector<std::string> Names();
    static std::vector<std::string> MusicNames();
    // True for the recipes made to loop (kinds Loop and Music).
    static bool IsLoop(std::string_view name);
    // Starts every deferred clip now so it is ready by the time it is wanted.
    static void Prewarm();
};

}  // namespace engine
