// Start-up cost of the game's synthesised sounds and the cost of mixing.
// Targets: every sound made on the main thread at start-up (all but the deferred ambience and music)
// in well under 100 ms; music tracks are made on worker threads, a few hundred ms each is fine;
// mixing a 1024-frame device block with 16 voices far below its 21 ms of playing time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/VoiceMixer.h"
#include "game/services/GameSounds.h"

using namespace engine;

namespace {
bool MadeAtStartUp(const std::string& name) {
    return name != "AquariumAmbient" && name.rfind("Music", 0) != 0;
}
}  // namespace

static void BM_MakeStartUpSounds(benchmark::State& state) {
    game::GameSounds::Register();
    for (auto _ : state) {
        int frames = 0;
        for (const auto& name : Synth::Names()) {
            if (!MadeAtStartUp(name)) continue;
            frames += Synth::Render(name)->samples();
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_MakeStartUpSounds)->Unit(benchmark::kMillisecond);

static void BM_MakeDeferred(benchmark::State& state) {
    game::GameSounds::Register();
    const std::string name = state.range(0) < 3 ? "Music" + std::to_string(state.range(0)) : "AquariumAmbient";
    for (auto _ : state) benchmark::DoNotOptimize(Synth::Render(name));
    state.SetLabel(name);
}
BENCHMARK(BM_MakeDeferred)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_MixBlock(benchmark::State& state) {
    VoiceMixer mixer;
    game::GameSounds::Register();
    auto clip = Synth::Make("TapWater");
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        VoiceParams p;
        p.clip = clip;
        p.loop = true;
        p.gain = 0.05f;
        p.pitch = 1.0f + 0.01f * static_cast<float>(i);
        mixer.Start(p);
    }
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
