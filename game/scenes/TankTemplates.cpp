#include "game/scenes/TankTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/aquarium/AquariumDeviceHolders.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/ParticlePresets.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/SetCameraToPosition.h"
#include "game/aquarium/WaterManager.h"
#include "game/creatures/BornFishInAquariumManager.h"
#include "game/creatures/FishTemplates.h"
#include "game/creatures/FoodAnimation.h"
#include "game/creatures/MoveFish.h"
#include "game/creatures/PutFishToAquarium.h"
#include "game/creatures/FishSwimSettings.h"
#include "game/creatures/SchoolController.h"
#include "game/creatures/UseFishFood.h"
#include "game/data/AquariumPlaceableItem.h"
#include "game/data/AquariumSO.h"
#include "game/data/GameData.h"
#include "game/scenes/DeviceDisplays.h"
#include "game/scenes/MeshBuilder.h"
#include "game/scenes/SoilLooks.h"
#include "game/services/GameSounds.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// Distance of the feeding point below the surface, of the salt and throw points above the rim.
constexpr float FeedDepth = 0.02f;
constexpr float SurfaceTriggerThickness = 0.02f;
constexpr float ColliderThickness = 0.05f;

struct Looks {
    engine::MaterialPtr glass, water, surface, rim;
};

const Looks& SharedLooks() {
    static const Looks looks = [] {
        Looks l;
        l.glass = engine::Material::Create("Glass", "TankGlass");
        l.glass->SetColor(engine::Color(0.80f, 0.96f, 0.98f, 0.18f));
        l.water = engine::Material::Create("Water", "TankWater");
        // Tanks are well under a metre deep: denser water and a short depth scale, so that even a
        // small tank reads as clear blue-green water that deepens toward the bottom.
        l.water->SetColor(engine::Color(0.30f, 0.72f, 0.72f, 1));
        l.water->SetColor("_DeepColor", engine::Color(0.04f, 0.30f, 0.40f, 1));
        l.water->SetFloat("_Density", 2.6f);
        l.water->SetFloat("_DepthScale", 0.3f);
        l.water->SetFloat("_LightShafts", 0.8f);
        l.surface = engine::Material::Create("Water/Surface", "TankWaterSurface");
        l.rim = engine::Material::Create("Lit", "TankRim");
        l.rim->SetColor(engine::Color(0.13f, 0.11f, 0.10f, 1));
        l.rim->SetFloat("_Glossiness", 0.6f);
        return l;
    }();
    return looks;
}

GameObject* Node(const char* name, GameObject* parent, const Vector3& localPosition) {
    auto* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

GameObject* Visual(const char* name, GameObject* parent, const Vector3& localPosition, engine::MeshPtr mesh,
                   engine::MaterialPtr material) {
    auto* go = Node(name, parent, localPosition);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>(std::move(material));
    return go;
}

GameObject* Trigger(const char* name, const char* tag, GameObject* parent, const Vector3& center, const Vector3& size) {
    auto* go = Node(name, parent, center);
    go->SetTag(tag);
    go->SetLayer(engine::Layer::IgnoreRaycast);
    go->AddComponent<engine::BoxCollider>(size)->SetIsTrigger(true);
    return go;
}

// The soil: a slab whose top rises gently toward the back, as aquascapes are banked, with a little
// unevenness. Closed, so that it can be a solid mesh collider.
MeshBuilder SoilSlab(float width, float depth, float frontHeight, float backHeight, uint32_t seed) {
    const int nx = 24, nz = 12;
    auto heightAt = [&](float u, float v) {
        const float bank = frontHeight + (backHeight - frontHeight) * std::pow(v, 1.3f);
        const float ripple = 0.12f * frontHeight * ValueNoise3(Vector3(u * 7.0f, v * 5.0f, 0.5f), seed);
        return std::max(bank + ripple, frontHeight * 0.5f);
    };
    engine::Mesh top("soil");
    std::vector<Vector3> v;
    std::vector<engine::Vector2> uv;
    std::vector<uint32_t> idx;
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float u = static_cast<float>(i) / nx, w = static_cast<float>(j) / nz;
            v.emplace_back((u - 0.5f) * width, heightAt(u, w), (w - 0.5f) * depth);
            uv.emplace_back(u * width / 0.3f, w * depth / 0.3f);
        }
    }
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            const uint32_t a = static_cast<uint32_t>(j * (nx + 1) + i), b = a + 1, c = a + static_cast<uint32_t>(nx + 1), d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    }
    // Sides and bottom down to the glass.
    auto wall = [&](int count, auto pointAt) {
        const uint32_t base = static_cast<uint32_t>(v.size());
        for (int k = 0; k <= count; ++k) {
            Vector3 p = pointAt(k);
            v.push_back(p);
            uv.emplace_back(static_cast<float>(k) / count * 3.0f, p.y / 0.3f);
            v.emplace_back(p.x, 0.0f, p.z);
            uv.emplace_back(static_cast<float>(k) / count * 3.0f, 0.0f);
        }
        for (int k = 0; k < count; ++k) {
            const uint32_t a = base + static_cast<uint32_t>(2 * k), b = a + 1, c = a + 2, d = a + 3;
            idx.insert(idx.end(), {a, b, c, c, b, d});
        }
    };
    auto topAt = [&](int i, int j) { return v[static_cast<size_t>(j * (nx + 1) + i)]; };
    wall(nx, [&](int k) { return topAt(k, 0); });
    wall(nx, [&](int k) { return topAt(k, nz); });
    wall(nz, [&](int k) { return topAt(0, k); });
    wall(nz, [&](int k) { return topAt(nx, k); });
    const uint32_t b0 = static_cast<uint32_t>(v.size());
    for (Vector3 p : {Vector3(-width / 2, 0, -depth / 2), Vector3(width / 2, 0, -depth / 2), Vector3(-width / 2, 0, depth / 2), Vector3(width / 2, 0, depth / 2)}) {
        v.push_back(p);
        uv.emplace_back(0, 0);
    }
    idx.insert(idx.end(), {b0, b0 + 1, b0 + 2, b0 + 2, b0 + 1, b0 + 3});
    top.SetVertices(v);
    top.SetUVs(uv);
    top.SetTriangles(idx);
    top.RecalculateNormals();
    // Every triangle faces out of the slab: the normal points away from the slab's middle.
    const Vector3 middle(0, frontHeight * 0.4f, 0);
    std::vector<Vector3> n = top.normals();
    std::vector<uint32_t> fixed = top.triangles();
    for (size_t t = 0; t + 2 < fixed.size(); t += 3) {
        const Vector3 a = v[fixed[t]], b = v[fixed[t + 1]], c = v[fixed[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(face, (a + b + c) * (1.0f / 3.0f) - middle) < 0) std::swap(fixed[t + 1], fixed[t + 2]);
    }
    top.SetTriangles(fixed);
    top.RecalculateNormals();
    MeshBuilder out;
    out.Add(top, engine::Matrix4x4::identity());
    return out;
}

void BuildGlass(GameObject* root, TankController::Parts& parts, const AquariumSO& s) {
    const float w = s.innerWidth, d = s.innerDepth, h = s.innerHeight, t = s.glassThickness;
    auto* group = Node("Glass", root, Vector3(0, 0, 0));
    struct Pane {
        const char* name;
        Vector3 center, size;
        bool side;
    };
    const float y = t + h * 0.5f;
    const Pane panes[] = {
        {"Front", Vector3(0, y, -(d + t) * 0.5f), Vector3(w + 2 * t, h, t), true},
        {"Back", Vector3(0, y, (d + t) * 0.5f), Vector3(w + 2 * t, h, t), true},
        {"Left", Vector3(-(w + t) * 0.5f, y, 0), Vector3(t, h, d), true},
        {"Right", Vector3((w + t) * 0.5f, y, 0), Vector3(t, h, d), true},
        {"Bottom", Vector3(0, t * 0.5f, 0), Vector3(w + 2 * t, t, d + 2 * t), false},
    };
    for (const Pane& p : panes) {
        auto* pane = Visual(p.name, group, p.center, engine::MeshGen::Box(p.size), SharedLooks().glass);
        // The collider keeps the pane's inner face but is thicker outward, so nothing pushed hard
        // against the glass passes through it.
        Vector3 size = p.size, center;
        const Vector3 outward = Vector3(p.center.x, p.side ? 0.0f : -1.0f, p.center.z).normalized();
        const float extra = ColliderThickness - t;
        if (extra > 0) {
            if (std::fabs(outward.x) > 0.5f) size.x += extra;
            else if (std::fabs(outward.z) > 0.5f) size.z += extra;
            else size.y += extra;
            center = outward * (extra * 0.5f);
        }
        pane->AddComponent<engine::BoxCollider>(size, center);
        if (p.side) parts.glassList.emplace_back(pane->AddComponent<Glass>());
    }
    // A dark frame around the top and bottom edges, like the plastic trim of a real tank.
    auto* rim = Node("Rim", root, Vector3(0, 0, 0));
    const float trim = std::max(0.012f, t * 2.5f);
    MeshBuilder frame;
    const engine::Color32 c(255, 255, 255);
    for (float yy : {trim * 0.5f, t + h - trim * 0.5f}) {
        frame.AddBox(Vector3(0, yy, -(d + t) * 0.5f), Vector3(w + 2 * t + 0.004f, trim, t + 0.004f), c);
        frame.AddBox(Vector3(0, yy, (d + t) * 0.5f), Vector3(w + 2 * t + 0.004f, trim, t + 0.004f), c);
        frame.AddBox(Vector3(-(w + t) * 0.5f, yy, 0), Vector3(t + 0.004f, trim, d), c);
        frame.AddBox(Vector3((w + t) * 0.5f, yy, 0), Vector3(t + 0.004f, trim, d), c);
    }
    rim->AddComponent<engine::MeshFilter>(frame.Build("TankRim"));
    rim->AddComponent<engine::MeshRenderer>(SharedLooks().rim);
}

}  // namespace

float TankTemplates::SoilFrontHeight(const AquariumSO& s) { return std::clamp(s.innerHeight * 0.07f, 0.015f, 0.04f); }
float TankTemplates::SoilBackHeight(const AquariumSO& s) { return std::clamp(s.innerHeight * 0.17f, 0.035f, 0.09f); }

std::string TankTemplates::TemplateName(const AquariumSO& size) { return "Aquarium" + size.name; }

std::vector<std::string> TankTemplates::TemplateNames(const GameData& data) {
    std::vector<std::string> names;
    for (const AquariumSO* s : data.AquariumSizes()) names.push_back(s ? TemplateName(*s) : std::string());
    return names;
}

void TankTemplates::RegisterAll(const GameData& data) {
    for (const AquariumSO* s : data.AquariumSizes()) {
        if (!s) continue;
        const int id = s->aquariumId;
        engine::Runtime::Get().RegisterTemplate(TemplateName(*s), [id]() -> GameObject* {
            const AquariumSO* size = GameData::Shared().FindAquariumSO(id);
            if (!size) {
                engine::Log::Error(engine::Str("No tank size ", id, " to build"));
                return nullptr;
            }
            return Build(*size);
        });
    }
}

GameObject* TankTemplates::Build(const AquariumSO& s) {
    engine::BuildScope build;
    const float w = s.innerWidth, d = s.innerDepth, h = s.innerHeight, t = s.glassThickness;
    const float waterTop = t + s.waterHeight;
    const float soilFront = SoilFrontHeight(s), soilBack = SoilBackHeight(s);

    auto* root = GameObject::Create(TemplateName(s));
    root->SetLayer(engine::Layer::IgnoreRaycast);
    auto* contents = root->AddComponent<IsAquariumEmpty>();
    auto* holders = root->AddComponent<AquariumDeviceHolders>();
    auto* water = root->AddComponent<WaterManager>();
    auto* soil = root->AddComponent<PutSoil>();
    // Poured soil shows each look at its own texture scale.
    soil->allowUseMaterialTillingMultiplie = true;
    auto* controller = root->AddComponent<SetCameraToPosition>();
    TankController::Parts parts;
    // The tank volume (placement keeps new objects inside it).
    auto* volume = root->AddComponent<engine::BoxCollider>(Vector3(w, h, d), Vector3(0, t + h * 0.5f, 0));
    volume->SetIsTrigger(true);

    parts.aquariumDefinitionScriptableObj = const_cast<AquariumSO*>(&s);
    parts.aquariumPlaceableItem = GameData::Shared().FindTankItem(s.aquariumId);
    parts.isAquariumEmpty = contents;
    parts.surfaceItemValueChange = 0.005f;
    contents->deviceHolders = holders;

    BuildGlass(root, parts, s);

    // Soil.
    auto* ground = Node("Soil", root, Vector3(0, t, 0));
    ground->SetTag("AquariumGround");
    ground->SetLayer(game::Layer::AquariumBackground);
    MeshBuilder slab = SoilSlab(w - 0.001f, d - 0.001f, soilFront, soilBack, static_cast<uint32_t>(s.aquariumId + 5));
    ground->AddComponent<engine::MeshFilter>(slab.Build("Soil"));
    auto* groundRenderer = ground->AddComponent<engine::MeshRenderer>(SoilLooks::Sand());
    groundRenderer->SetContactShadow(false);
    // Solid boxes in strips from front to back, each as high as the bank there: thick enough that a
    // sinking shell never slips through, as a single sheet of triangles would let it.
    const int strips = 8;
    for (int i = 0; i < strips; ++i) {
        const float z0 = -d * 0.5f + d * static_cast<float>(i) / strips, z1 = z0 + d / strips;
        const float v = (static_cast<float>(i) + 0.5f) / strips;
        const float top = soilFront + (soilBack - soilFront) * std::pow(v, 1.3f);
        // Neighbouring strips overlap a little: a ray straight down a seam still meets a top face.
        ground->AddComponent<engine::BoxCollider>(Vector3(w, top, z1 - z0 + 0.004f), Vector3(0, top * 0.5f, (z0 + z1) * 0.5f));
    }
    parts.newGround = ground;
    soil->newGround = ground;
    soil->setCameraToPosition = controller;
    parts.putSoil = soil;

    // Water.
    auto* surface = Node("WaterSurface", root, Vector3(0, waterTop, 0));
    Visual("WaterVolume", surface, Vector3(0, -s.waterHeight * 0.5f, 0), engine::MeshGen::Box(Vector3(w - 0.0015f, s.waterHeight, d - 0.0015f)),
           SharedLooks().water);
    Trigger("SurfaceTrigger", "FeedFish", surface, Vector3(0, 0, 0), Vector3(w, SurfaceTriggerThickness, d));
    // The surface itself, seen from above and from below, with a bright line along the glass.
    Visual("Surface", surface, Vector3(0, 0, 0), engine::MeshGen::Plane(w - 0.0015f, d - 0.0015f), SharedLooks().surface);
    auto* full = Node("FullWaterLevel", root, Vector3(0, waterTop, 0));
    Trigger("InsideAquarium", "InsideAquarium", root, Vector3(0, t + s.waterHeight * 0.5f, 0), Vector3(w, s.waterHeight, d));
    parts.topOfWater = surface->transform();

    auto* feed = Node("FeedFishPoint", root, Vector3(0, waterTop - FeedDepth, -d * 0.1f));
    water->topOfAquariumTransform = surface->transform();
    water->topOfAquariumFullTransform = full->transform();
    water->feedFishTransform = feed->transform();
    water->baseAquariumFeedFishYPosition = waterTop - FeedDepth;
    auto* throwPoint = Node("ThrowFishPoint", root, Vector3(-w * 0.15f, t + h + 0.12f, -d * 0.15f));
    parts.putSaltTransform = Node("PutSaltPoint", root, Vector3(w * 0.25f, t + h + 0.08f, 0))->transform();
    parts.virtualCameraLookAtOverride = Node("LookAtPoint", root, Vector3(0, t + h * 0.45f, 0))->transform();

    // Device mount points: heater along the back glass on the left, filter in the back right corner
    // on the soil, thermometer on the inside of the front glass where the player reads it.
    holders->heaterHolder = Node("HeaterHolder", root, Vector3(-w * 0.5f + 0.03f, t + soilBack + 0.015f, d * 0.5f - 0.02f));
    holders->filterHolder = Node("FilterHolder", root, Vector3(w * 0.5f - 0.06f, t + soilBack * 0.95f, d * 0.5f - 0.05f));
    holders->thermometerHolder = Node("ThermometerHolder", root, Vector3(w * 0.5f - 0.05f, t + s.waterHeight * 0.42f, -d * 0.5f + 0.0025f));

    // Fish swim in a box inside the water, clear of the glass, the soil and the surface.
    const float swimBottom = t + soilBack + 0.02f, swimTop = waterTop - 0.03f;
    auto* spawner = Node("FishSpawner", root, Vector3(0, (swimBottom + swimTop) * 0.5f, 0));
    auto* school = spawner->AddComponent<SchoolController>();
    FishTemplates::FillSpawner(*school, GameData::Shared());
    school->_childAmount = 0;  // a new tank has no fish; stocking raises it
    // Swim box, probes and turning sized for tanks well under a metre across, and a ceiling just
    // above the surface that turns fish down before they break it.
    FishSwimSettings::Apply(*school, w, d, std::max(swimTop - swimBottom, 0.02f));
    FishSwimSettings::AddSurfaceCeiling(surface->transform(), w, d);
    school->setCameraToPosition = controller;
    parts.schoolController = school;

    // Feeding, stocking and breeding flags live on the tank object.
    auto* mover = root->AddComponent<MoveFish>();
    mover->firstSchoolController = school;
    root->AddComponent<FoodAnimation>();
    auto* feeding = root->AddComponent<UseFishFood>();
    feeding->feedPosition = feed->transform();
    feeding->moveFish = mover;
    auto* stocking = root->AddComponent<PutFishToAquarium>();
    stocking->throwFishPosition = throwPoint->transform();
    parts.useFishFood = feeding;
    parts.putFishToAquarium = stocking;
    parts.bornFishInAquariumManager = root->AddComponent<BornFishInAquariumManager>();

    // Bubbles rise from beside the filter and burst at the surface.
    auto* bubbles = Node("Bubbles", root, Vector3(w * 0.5f - 0.035f, t + soilBack + 0.01f, d * 0.5f - 0.03f));
    auto* ps = bubbles->AddComponent<engine::ParticleSystem>();
    ParticlePresets::Bubbles(*ps);
    ps->main().playOnAwake = false;
    // Long enough lives to reach the surface, where they burst.
    const float rise = waterTop - (t + soilBack + 0.01f);
    ps->main().startLifetimeMin = rise / ps->main().startSpeedMin;
    ps->main().startLifetimeMax = ps->main().startLifetimeMin * 1.3f;
    auto* toSurface = bubbles->AddComponent<BubblesToSurface>();
    toSurface->bubbles = ps;
    toSurface->surface = surface->transform();
    parts.inAquariumParticles.emplace_back(ps);

    // The ambient loop of water and pump; the controller starts it at a random point.
    auto* ambient = root->AddComponent<engine::AudioSource>();
    GameSounds::Register();
    ambient->SetClip(engine::Synth::Make("AquariumAmbient"));
    ambient->SetLoop(true);
    ambient->SetPlayOnAwake(false);
    ambient->SetVolume(0.35f);
    if (const auto& mixer = engine::AudioMixer::Main()) ambient->SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));

    controller->Wire(std::move(parts));
    return root;
}

}  // namespace game
