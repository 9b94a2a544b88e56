// Per-frame CPU cost of rendering with the null backend: building a camera's draw list for a stocked
// room, and simulating and meshing particle systems.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/aquarium/ParticlePresets.h"

using namespace engine;

namespace {

// Starts from an empty runtime and returns a camera that belongs to it, so the pointer must not be
// used after the next reset.
Camera* Room(int objects) {
    Runtime::Get().Reset();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 1.2f, -2});
    cam->transform()->LookAt({0, 1, 0});
    auto mesh = MeshGen::RoundedRock(0.5f, 3);
    auto lit = Material::Create("Lit");
    auto glass = Material::Create("Glass");
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("Item");
        go->AddComponent<MeshFilter>(mesh);
        // All objects share one mesh and two materials. Every fifth is glass, so 250 objects give
        // 50 glass and 200 lit.
        go->AddComponent<MeshRenderer>(i % 5 == 0 ? glass : lit);
        // Half in view, half behind the camera or off to the side.
        const float x = static_cast<float>((i * 37) % 200) / 50.0f - 2.0f;
        // Even objects go to z = -5, behind the camera at z = -2. Odd ones get z from 0 to 1.98:
        // object 3 lands at x = 0.22, z = 0.78.
        const float z = (i % 2) ? static_cast<float>((i * 13) % 100) / 50.0f : -5.0f;
        go->transform()->SetPosition({x, 1.0f, z});
        go->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    }
    return c;
}

void BM_CollectDraws(benchmark::State& state) {
    Camera* cam = Room(static_cast<int>(state.range(0)));
    // The list lives outside the loop, so its storage carries over from one call to the next.
    std::vector<DrawItem> items;
    for (auto _ : state) {
        RenderSystem::CollectDraws(*cam, items);
        benchmark::DoNotOptimize(items.data());
    }
    // The rate counts every object placed in the room, including those behind the camera, not the
    // draws collected.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Runtime::Get().Reset();
}
BENCHMARK(BM_CollectDraws)->Arg(250)->Arg(1000);

void BM_BubblesSimulateAndMesh(benchmark::State& state) {
    Runtime::Get().Reset();
    GameObject* go = GameObject::Create("Bubbles");
    auto* ps = go->AddComponent<ParticleSystem>();
    game::ParticlePresets::Bubbles(*ps);  // the tank's own bubbles
    // These overrides must follow the preset, which could otherwise replace them. The high
    // particle limit leaves the emission rate to decide the count: at 300 per second, the 4
    // seconds of warm-up emit about 1200.
    ps->main().rateOverTime = static_cast<float>(state.range(0));
    ps->main().maxParticles = 100000;
    ps->Play();
    for (int i = 0; i < 240; ++i) ps->Simulate(1.0f / 60);  // reach a steady count
    for (auto _ : state) {
        ps->Simulate(1.0f / 60);
        benchmark::DoNotOptimize(ps->BuildMesh({0, 1, -2}).get());
    }
    // This is the count after the last step, not an average over the run.
    state.counters["particles"] = ps->particleCount();
    Runtime::Get().Reset();
}
BENCHMARK(BM_BubblesSimulateAndMesh)->Arg(10)->Arg(300);

}  // namespace
