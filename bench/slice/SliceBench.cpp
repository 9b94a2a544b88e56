// The slice's costs: one frame of "GameScene" with the demo tank, loading the demo save, and the
// offline replay of the demo tank (30 days; one day also with the store on disk).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/sim/SimCommands.h"
#include "app/sim/SimSession.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// A data folder holding the demo save, written once per process.
const std::string& DemoDataDir() {
    static const std::string dir = [] {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "aq-bench-slice";
        std::filesystem::remove_all(d);
        std::ostringstream quiet;
        std::streambuf* old = std::cout.rdbuf(quiet.rdbuf());
        const std::vector<std::string> args = {"--data-dir", d.string()};
        const int code = sim::DemoSaveCommand(args);
        std::cout.rdbuf(old);
        if (code != 0) std::cerr << "demo-save failed\n";
        return d.string();
    }();
    return dir;
}

// A session at the demo save, its clock `away` after the save time.
bool OpenAt(sim::SimSession& session, double awaySeconds, bool memoryStore, int& tanks) {
    std::string error;
    sim::SimSession::SaveInfo save;
    if (!session.Open(DemoDataDir(), "", error) || !session.ReadSave(save, error)) {
        std::cerr << error << "\n";
        return false;
    }
    if (memoryStore) session.UseMemoryStore();
    engine::Clock::SetFixed(save.saveTime.AddSeconds(awaySeconds));
    tanks = save.tanks;
    return true;
}

void BM_GameSceneFrame(benchmark::State& state) {
    sim::SimSession session;
    int tanks = 0;
    if (!OpenAt(session, 0, false, tanks) || !session.EnterGame(tanks)) {
        state.SkipWithError("the demo save did not load");
        return;
    }
    session.RunFrames(120);  // settled: fish swimming, bubbles streaming
    for (auto _ : state) session.RunFrames(1);
    state.SetLabel("16 fish, 4 plants, 5 decorations, 3 devices");
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadDemoSave(benchmark::State& state) {
    sim::SimSession session;
    int tanks = 0;
    if (!OpenAt(session, 0, false, tanks)) {
        state.SkipWithError("no demo save");
        return;
    }
    for (auto _ : state) {
        // Scene build, tanks rebuilt from the document, fish, soil and placed objects restored.
        if (!session.EnterGame(tanks)) state.SkipWithError("the demo save did not load");
    }
}
BENCHMARK(BM_LoadDemoSave)->Unit(benchmark::kMillisecond);

void Replay(benchmark::State& state, double days, bool memoryStore) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Get().Reset();
        auto session = std::make_unique<sim::SimSession>();
        int tanks = 0;
        if (!OpenAt(*session, days * 86400.0, memoryStore, tanks)) {
            state.SkipWithError("no demo save");
            return;
        }
        state.ResumeTiming();
        if (!session->EnterGame(tanks)) state.SkipWithError("the replay did not finish");
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}

// 30 days are 2,592,000 one-second steps, 250 a frame: 10,368 frames of catch-up.
void BM_OfflineReplay30Days(benchmark::State& state) { Replay(state, 30.0, true); }
BENCHMARK(BM_OfflineReplay30Days)->Unit(benchmark::kSecond)->Iterations(1);

// One day with the player's store on disk, as the game runs it.
void BM_OfflineReplay1DayFileStore(benchmark::State& state) { Replay(state, 1.0, false); }
BENCHMARK(BM_OfflineReplay1DayFileStore)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
