// Ray throughput in a stocked tank: 4 glass panes, a floor, a trigger volume, 20 decorations (boxes and
// convex rocks, half of them resting kinematic bodies) and N fish, each probing with the five avoidance
// rays (down, up, front, right, left) every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Tank interior: x in [-1, 1], y in [0, 1], z in [-0.5, 0.5].
constexpr float kHalfX = 1.0f, kHeight = 1.0f, kHalfZ = 0.5f;

std::shared_ptr<const PhysicsMesh> RockMesh() {
    // An irregular 12-point rock.
    std::vector<Vector3> v;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 2.399963f;  // golden angle
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 12.0f;
        const float r = std::sqrt(1 - y * y) * (0.8f + 0.2f * std::sin(static_cast<float>(i) * 1.7f));
        v.emplace_back(r * std::cos(a) * 0.1f, y * 0.07f, r * std::sin(a) * 0.08f);
    }
    std::vector<uint32_t> idx;
    for (uint32_t i = 0; i + 2 < 12; ++i) idx.insert(idx.end(), {0, i + 1, i + 2});
    return std::make_shared<const PhysicsMesh>(std::move(v), std::move(idx));
}

GameObject* StaticBox(const char* name, const Vector3& p, const Vector3& size, int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(p);
    go->AddComponent<BoxCollider>(size);
    return go;
}

struct Fish {
    GameObject* go;
    float phase;
};

std::vector<Fish> BuildTank(int fishCount, bool kinematicCapsules) {
    Runtime::Get().Reset();
    const float glass = 0.01f;
    StaticBox("Glass front", {0, kHeight / 2, -kHalfZ - glass / 2}, {2 * kHalfX, kHeight, glass}, 0);
    StaticBox("Glass back", {0, kHeight / 2, kHalfZ + glass / 2}, {2 * kHalfX, kHeight, glass}, 0);
    StaticBox("Glass left", {-kHalfX - glass / 2, kHeight / 2, 0}, {glass, kHeight, 2 * kHalfZ}, 0);
    StaticBox("Glass right", {kHalfX + glass / 2, kHeight / 2, 0}, {glass, kHeight, 2 * kHalfZ}, 0);
    StaticBox("Soil", {0, -0.05f, 0}, {2 * kHalfX, 0.1f, 2 * kHalfZ}, 8);
    StaticBox("Inside", {0, kHeight / 2, 0}, {2 * kHalfX, kHeight, 2 * kHalfZ}, 4)
        ->GetComponent<BoxCollider>()
        ->SetIsTrigger(true);

    auto rock = RockMesh();
    for (int i = 0; i < 20; ++i) {
        GameObject* deco = GameObject::Create("Decoration");
        deco->SetLayer(8);
        const float x = -0.9f + 0.09f * static_cast<float>(i);
        const float z = ((i * 7) % 9 - 4) * 0.1f;
        deco->transform()->SetPosition({x, 0.07f, z});
        deco->transform()->SetRotation(Quaternion::Euler(0, static_cast<float>(i) * 37.0f, 0));
        if (i % 2 == 0) {
            deco->AddComponent<BoxCollider>(Vector3(0.12f, 0.14f + 0.01f * static_cast<float>(i % 5), 0.1f));
        } else {
            deco->AddComponent<MeshCollider>(rock, true);
        }
        if (i % 4 < 2) deco->AddComponent<Rigidbody>()->SetIsKinematic(true);  // settled items
    }

    std::vector<Fish> fish;
    for (int i = 0; i < fishCount; ++i) {
        GameObject* f = GameObject::Create("Fish");
        if (kinematicCapsules) {
            f->AddComponent<Rigidbody>()->SetIsKinematic(true);
            f->AddComponent<CapsuleCollider>(0.02f, 0.1f, 2);
        } else {
            f->AddComponent<SphereCollider>(0.04f)->SetIsTrigger(true);
        }
        fish.push_back({f, static_cast<float>(i) * 0.61f});
    }
    return fish;
}

// Swims a fish along a closed loop through the tank and casts its five probes; returns the hits.
int SwimAndProbe(const Fish& f, float t) {
    const float a = t * 0.7f + f.phase;
    const Vector3 p(0.85f * std::cos(a), 0.5f + 0.35f * std::sin(a * 1.3f), 0.35f * std::sin(a));
    const Vector3 v(-0.85f * std::sin(a), 0.35f * 1.3f * std::cos(a * 1.3f), 0.35f * std::cos(a));
    Transform* tr = f.go->transform();
    tr->SetPosition(p);
    tr->SetRotation(Quaternion::LookRotation(v));
    const Vector3 forward = tr->forward(), right = tr->right(), up = Vector3::up();
    int hits = 0;
    hits += Physics::Raycast(p, forward * 0.1f - up, 1.0f);
    hits += Physics::Raycast(p, forward * 0.1f + up, 1.0f);
    hits += Physics::Raycast(p, forward + right * 0.05f, 0.5f);
    hits += Physics::Raycast(p, forward + right * 0.35f, 1.0f);
    hits += Physics::Raycast(p, forward - right * 0.35f, 1.0f);
    return hits;
}

// Queries only: move every fish, sync the world once, cast all probes.
void BM_FishProbes(benchmark::State& state) {
    auto fish = BuildTank(static_cast<int>(state.range(0)), state.range(1) != 0);
    PhysicsWorld& world = PhysicsWorld::Get();
    float t = 0;
    int64_t rays = 0, hits = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (const Fish& f : fish) f.go->transform()->SetPosition(f.go->transform()->position());
        world.SyncTransforms();
        for (const Fish& f : fish) hits += SwimAndProbe(f, t);
        rays += static_cast<int64_t>(fish.size()) * 5;
    }
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
    state.counters["hit%"] = rays ? 100.0 * static_cast<double>(hits) / static_cast<double>(rays) : 0;
    Runtime::Get().Reset();
}
BENCHMARK(BM_FishProbes)->ArgNames({"fish", "capsules"})->Args({10, 0})->Args({10, 1})->Args({250, 0})->Args({250, 1});

// One probe against the static scenery, for the raw cost of a ray.
void BM_SingleRay(benchmark::State& state) {
    BuildTank(0, false);
    RaycastHit hit;
    float x = -0.8f;
    for (auto _ : state) {
        x = x > 0.8f ? -0.8f : x + 0.013f;
        benchmark::DoNotOptimize(Physics::Raycast({x, 0.8f, 0.1f}, Vector3::down(), hit, 2.0f));
    }
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Runtime::Get().Reset();
}
BENCHMARK(BM_SingleRay);

// Whole frames through the runtime: fish swim and probe in Update, physics steps at 0.02 s with its
// sync, contact scan and trigger callbacks (fish entering and leaving the tank volume and each other).
struct Swimmer : Component {
    Fish fish{};
    int64_t* rays = nullptr;
    void Update() override {
        SwimAndProbe(fish, Time::time());
        *rays += 5;
    }
};

void BM_TankFrame(benchmark::State& state) {
    auto fish = BuildTank(static_cast<int>(state.range(0)), true);
    int64_t rays = 0;
    for (const Fish& f : fish) {
        auto* s = f.go->AddComponent<Swimmer>();
        s->fish = f;
        s->rays = &rays;
    }
    Runtime& rt = Runtime::Get();
    for (auto _ : state) rt.Tick(1.0f / 60);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
    rt.Reset();
}
BENCHMARK(BM_TankFrame)->ArgName("fish")->Arg(10)->Arg(250);

}  // namespace
