// Frame time of the game as the player runs it, on this machine's OpenGL (under Xvfb or SDL's
// offscreen driver: Mesa's software rasteriser on a machine without a GPU), at 1280x720: the demo tank
// from the default view, and a Huge tank filled to its limits. Each frame is finished on the GPU
// (glFinish) before the clock stops, so the time is the whole frame, game logic and drawing. The
// counters give the draw items handed to the backend per frame and those drawn again into the
// shadow map, the basis of the GPU estimate in docs/look.md.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/aquarium/AppOptions.h"
#include "app/aquarium/GameApp.h"
#include "app/sim/SimCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace {

// A data folder with a save written by demo-save with `extra` arguments, once per process and name.
std::string SaveDir(const std::string& name, std::vector<std::string> extra) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    const std::filesystem::path d = std::filesystem::temp_directory_path() / ("aq-bench-frame-" + name);
    std::filesystem::remove_all(d);
    std::vector<std::string> args = {"--data-dir", d.string(), "--consent-accepted"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream quiet;
    std::streambuf* old = std::cout.rdbuf(quiet.rdbuf());
    const int code = sim::DemoSaveCommand(args);
    std::cout.rdbuf(old);
    engine::Runtime::Get().Reset();
    return code == 0 ? d.string() : std::string();
}

void Frames(benchmark::State& state, const std::string& dir) {
    if (dir.empty()) {
        state.SkipWithError("demo-save failed");
        return;
    }
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    app::AppOptions options;
    options.dataDir = dir;
    options.fixedDt = 1.0f / 60.0f;
    app::GameApp game;
    if (!game.Start(options)) {
        state.SkipWithError("the game did not start (no GL window)");
        return;
    }
    // Through the loading screen and the catch-up, fish swimming, bubbles streaming.
    for (int i = 0; i < 240; ++i) game.Frame(options.fixedDt);
    glFinish();
    auto* render = engine::Runtime::Get().GetSystem<engine::RenderSystem>();
    for (auto _ : state) {
        game.Frame(options.fixedDt);
        glFinish();
    }
    if (render) {
        state.counters["draws"] = render->stats().drawn;
        state.counters["shadow_draws"] = render->stats().shadowCasters;
    }
}

void BM_DemoTankFrame(benchmark::State& state) {
    static const std::string dir = SaveDir("demo", {});
    Frames(state, dir);
}
BENCHMARK(BM_DemoTankFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FullHugeTankFrame(benchmark::State& state) {
    static const std::string dir = SaveDir("huge", {"--full-tank", "Huge"});
    Frames(state, dir);
}
BENCHMARK(BM_FullHugeTankFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
