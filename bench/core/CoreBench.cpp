// Frame-loop overhead: empty frames, and frames over a few hundred live components with routines.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"

using namespace engine;

static void BM_TenThousandEmptyFrames(benchmark::State& state) {
    Runtime::Get().Reset();
    HeadlessRunner run(1.f / 60.f);
    for (auto _ : state) run.RunFrames(10000);
    // Counts frames instead of iterations, so the reported item rate is frames per second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandEmptyFrames)->Unit(benchmark::kMillisecond);

namespace {
struct Ticker : Component {
    float acc = 0;
    void Update() override { acc += 1.f; }
    Routine Loop() {
        while (true) co_await WaitForSeconds(0.1f);
    }
    void Start() override { StartCoroutine(Loop()); }
};
}  // namespace

static void BM_FrameWithComponents(benchmark::State& state) {
    Runtime::Get().Reset();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("t");
        go->AddComponent<Ticker>();
    }
    HeadlessRunner run(1.f / 60.f);
    // One iteration is one frame over all the components, so the time grows with the argument.
    for (auto _ : state) run.RunFrames(1);
    Runtime::Get().Reset();
}
BENCHMARK(BM_FrameWithComponents)->Arg(250)->Arg(2500);
