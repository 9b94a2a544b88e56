// One frame of scrubbing on the largest pane (the huge tank's front glass): the sponge's point
// clamped to the pane, its ray to the dirt layer, erasing the 100 x 100 patch by texture
// coordinate, the upload and the clean test over every pixel of the pane.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/TankController.h"
#include "game/data/GameData.h"
#include "game/interaction/GlassCleaningSystem.h"
#include "game/scenes/TankTemplates.h"

namespace {

void BM_GlassScrubFrame(benchmark::State& state) {
    engine::Runtime::Get().Reset();
    auto& data = game::GameData::Shared();
    game::TankTemplates::RegisterAll(data);
    const auto* size = data.FindAquariumSO(4);
    auto* tank = engine::Runtime::Get()
                     .Instantiate(game::TankTemplates::TemplateName(*size), engine::Vector3(), engine::Quaternion::identity())
                     ->GetComponent<game::TankController>();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(50.0f);
    engine::GameObject* sponge = engine::GameObject::Create("SpongeParent");
    auto* system = engine::GameObject::Create("GlassCleaning")->AddComponent<game::GlassCleaningSystem>();
    system->_sponge = sponge->transform();
    system->_rayToGlassMask = engine::LayerMask::Bit(game::Layer::GlassDirt);
    engine::Runtime::Get().Tick(1.0f / 60.0f);

    game::Glass* pane = tank->GetParts().glassList[0].get();
    engine::Transform* marker = pane->CameraTransformMarker();
    eye->transform()->SetPositionAndRotation(marker->position(), marker->rotation());
    auto dirty = [pane] {
        pane->LoadEnableDirt();
        pane->dirtMeshCollider->SetEnabled(true);
        pane->dirtMeshCollider->SetIsTrigger(false);
        pane->dirtMeshCollider->SetConvex(false);
        pane->goToNextGlassOnce = false;
        engine::Physics::SyncTransforms();
    };
    dirty();
    const engine::Vector2 box = pane->_boundsSize;
    float phase = 0.0f;
    int64_t hits = 0;
    for (auto _ : state) {
        // A raster of strokes over the pane, about a sponge's width a frame.
        phase += 0.03f;
        const float x = box.x * 0.5f * std::sin(phase * 3.1f), y = box.y * 0.5f * std::sin(phase * 0.37f);
        const engine::Vector3 screen = camera->WorldToScreenPoint(pane->transform()->TransformPoint({x, y, 0}));
        system->Scrub(*pane, screen, true, false);
        hits += system->isPlaySound;
        if (pane->IsDirtUnderCleanShare()) {
            state.PauseTiming();
            dirty();
            state.ResumeTiming();
        }
    }
    // Share of frames whose ray met the dirt layer (each of those erased a patch).
    state.counters["erasing_share"] = static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["pane_pixels"] = static_cast<double>(pane->DirtTexture()->width() * pane->DirtTexture()->height());
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_GlassScrubFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
