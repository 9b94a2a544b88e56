// Destroying scenes of 1k, 4k and 16k root objects (each root with a child and a component on both):
// by a scene load and by destroying every root. `per_root` is the cost of one root and should stay
// the same at every scene size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
struct Part : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

void BuildRoots(int roots) {
    for (int i = 0; i < roots; ++i) {
        GameObject* root = GameObject::Create("root");
        root->AddComponent<Part>();
        GameObject::Create("child", root->transform())->AddComponent<Part>();
    }
}

void PerRoot(benchmark::State& state) {
    state.counters["per_root"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}  // namespace

static void BM_UnloadSceneOfRoots(benchmark::State& state) {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    const int roots = static_cast<int>(state.range(0));
    rt.RegisterScene("Full", [roots] { BuildRoots(roots); });
    rt.RegisterScene("Empty", [] {});
    for (auto _ : state) {
        state.PauseTiming();
        rt.LoadScene("Full");
        rt.Tick(1.f / 60.f);
        state.ResumeTiming();
        rt.LoadScene("Empty");  // destroys every root of the full scene
        rt.Tick(1.f / 60.f);    // the lists close their gaps and the objects are freed
    }
    PerRoot(state);
    rt.Reset();
}
BENCHMARK(BM_UnloadSceneOfRoots)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Every root destroyed one by one, deferred (Destroy) or at once (DestroyImmediate).
template <void (*DestroyRoot)(GameObject*)>
static void DestroyEveryRoot(benchmark::State& state) {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BuildRoots(roots);
        rt.Tick(1.f / 60.f);
        std::vector<GameObject*> all = rt.RootObjects(rt.activeScene());
        state.ResumeTiming();
        for (GameObject* go : all) DestroyRoot(go);
        rt.Tick(1.f / 60.f);
    }
    PerRoot(state);
    rt.Reset();
}
static void DeferredDestroy(GameObject* go) { Destroy(go); }
static void ImmediateDestroy(GameObject* go) { DestroyImmediate(go); }
static void BM_DestroyEveryRoot(benchmark::State& state) { DestroyEveryRoot<DeferredDestroy>(state); }
static void BM_DestroyImmediateEveryRoot(benchmark::State& state) { DestroyEveryRoot<ImmediateDestroy>(state); }
BENCHMARK(BM_DestroyEveryRoot)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyImmediateEveryRoot)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
