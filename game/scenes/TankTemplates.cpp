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
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/AquariumDeviceHolders.h"
#include "game/aquarium/Background.h"
#include "game/aquarium/BackgroundGlass.h"
#include "game/aquarium/PlayerImageLoader.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/GlassCleaningAssets.h"
#include "game/aquarium/GlassWallManager.h"
#include "game/aquarium/SetupGlassCameraV2.h"
#include "game/aquarium/SetupGlassCameraV3.h"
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
#include "game/scenes/GlassDirtLook.h"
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
// Tint alpha of a glass wall seen at an angle (a wall seen straight through fades to clear).
constexpr float WallTint = 0.3f;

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

// A quad in the local xy plane facing -z, u along +x and v along +y; with `twoSided` its back too.
engine::MeshPtr PaneQuad(float width, float height, bool twoSided, const char* name) {
    const float x = width * 0.5f, y = height * 0.5f;
    auto mesh = std::make_shared<engine::Mesh>(name);
    std::vector<Vector3> v = {{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}};
    std::vector<engine::Vector2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<Vector3> n(4, Vector3(0, 0, -1));
    std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 3};
    if (twoSided) {
        for (int i = 0; i < 4; ++i) {
            v.push_back(v[static_cast<size_t>(i)]);
            uv.push_back(uv[static_cast<size_t>(i)]);
            n.emplace_back(0, 0, 1);
        }
        idx.insert(idx.end(), {4, 6, 5, 4, 7, 6});
    }
    mesh->SetVertices(std::move(v));
    mesh->SetUVs(std::move(uv));
    mesh->SetNormals(std::move(n));
    mesh->SetTriangles(std::move(idx));
    mesh->RecalculateBounds();
    return mesh;
}

engine::PhysicsMesh PaneQuadCollider(float width, float height) {
    const float x = width * 0.5f, y = height * 0.5f;
    return engine::PhysicsMesh({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}}, {0, 1, 2, 0, 2, 3},
                               {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

// A soft sheen for the glass walls seen at an angle: two pale diagonal bands fading at the edges.
std::shared_ptr<engine::Texture2D> SheenTexture() {
    static std::shared_ptr<engine::Texture2D> sheen = [] {
        const int n = 128;
        std::vector<engine::Color32> px(static_cast<size_t>(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
                const float d = u * 0.8f + v;
                const float band = std::exp(-std::pow((d - 0.62f) / 0.07f, 2.0f)) + 0.6f * std::exp(-std::pow((d - 0.86f) / 0.035f, 2.0f));
                const float fade = std::min({u, 1.0f - u, v, 1.0f - v}) * 6.0f;
                const float a = std::clamp(band * std::min(fade, 1.0f) * 0.16f, 0.0f, 1.0f);
                px[static_cast<size_t>(y * n + x)] = engine::Color32(255, 255, 255, static_cast<uint8_t>(a * 255.0f));
            }
        return engine::Texture2D::FromPixels(n, n, std::move(px));
    }();
    return sheen;
}

const engine::MaterialPtr& DirtMaterial() {
    static engine::MaterialPtr dirt = [] {
        auto m = engine::Material::Create("Lit/Transparent", "GlassDirt");
        m->SetColor(engine::Color(1, 1, 1, 1));
        m->SetFloat("_Glossiness", 0.08f);
        m->SetColor("_SpecularReflectivity", engine::Color(0.04f, 0.04f, 0.04f, 1));
        return m;
    }();
    return dirt;
}

// Starts the walls' tint: each wall's variant chosen for how the tank stands (turned by 90 degrees or
// not), then switched on.
class TankGlassWalls : public engine::Component {
public:
    std::vector<engine::Ref<GlassWallManager>> walls;
    void Start() override {
        const Vector3 f = transform()->forward();
        const bool turned = std::fabs(f.x) > std::fabs(f.z);
        for (auto& wall : walls) {
            if (!wall) continue;
            wall->UpdateWorkingReflection(turned);
            wall->EnableUseScript();
        }
    }
};

void BuildGlass(GameObject* root, TankController::Parts& parts, const AquariumSO& s) {
    const float w = s.innerWidth, d = s.innerDepth, h = s.innerHeight, t = s.glassThickness;
    auto* group = Node("Glass", root, Vector3(0, 0, 0));
    struct Pane {
        const char* name;
        Vector3 center, size;
        float yaw;  // the pane's forward (+z) points into the tank
        bool side, xWall;
    };
    const float y = t + h * 0.5f;
    const float wide = w + 2 * t;
    const Pane panes[] = {
        {"Front", Vector3(0, y, -(d + t) * 0.5f), Vector3(wide, h, t), 0.0f, true, true},
        {"Back", Vector3(0, y, (d + t) * 0.5f), Vector3(wide, h, t), 180.0f, true, true},
        {"Left", Vector3(-(w + t) * 0.5f, y, 0), Vector3(d, h, t), 90.0f, true, false},
        {"Right", Vector3((w + t) * 0.5f, y, 0), Vector3(d, h, t), -90.0f, true, false},
        {"Bottom", Vector3(0, t * 0.5f, 0), Vector3(wide, t, d + 2 * t), 0.0f, false, false},
    };
    GlassCleaningAssets& assets = GlassCleaningAssets::Shared();
    auto* walls = root->AddComponent<TankGlassWalls>();
    std::vector<GameObject*> dirtLayers;
    int number = 0;
    for (const Pane& p : panes) {
        GameObject* pane = Node(p.name, group, p.center);
        pane->transform()->SetLocalRotation(engine::Quaternion::Euler(0, p.yaw, 0));
        // The collider keeps the pane's inner face but is thicker outward (local -z for a side pane,
        // down for the bottom), so nothing pushed hard against the glass passes through it.
        Vector3 size = p.size, center;
        const float extra = ColliderThickness - t;
        if (!p.side) {
            if (extra > 0) {
                size.y += extra;
                center = Vector3(0, -extra * 0.5f, 0);
            }
            pane->AddComponent<engine::MeshFilter>(engine::MeshGen::Box(p.size));
            pane->AddComponent<engine::MeshRenderer>(SharedLooks().glass);
            pane->AddComponent<engine::BoxCollider>(size, center);
            continue;
        }
        // The dirt layer first: it is the pane's first child. It lies on the inner face.
        const float bw = p.size.x - 0.004f, bh = p.size.y - 0.004f;
        GameObject* dirt = Node("Dirt", pane, Vector3(0, 0, t * 0.5f + 0.0008f));
        dirt->SetLayer(game::Layer::GlassDirt);
        dirt->AddComponent<engine::MeshFilter>(PaneQuad(bw, bh, true, "GlassDirt"));
        auto* dirtRenderer = dirt->AddComponent<engine::MeshRenderer>(DirtMaterial());
        dirtRenderer->SetContactShadow(false);
        auto* dirtCollider = dirt->AddComponent<engine::MeshCollider>(
            std::make_shared<const engine::PhysicsMesh>(PaneQuadCollider(bw, bh)), true);
        dirtCollider->SetIsTrigger(true);
        dirtCollider->SetEnabled(false);  // the cleaning switches it on
        dirtLayers.push_back(dirt);

        if (extra > 0) {
            size.z += extra;
            center = Vector3(0, 0, -extra * 0.5f);
        }
        pane->AddComponent<engine::MeshFilter>(engine::MeshGen::Box(p.size));
        auto* paneRenderer = pane->AddComponent<engine::MeshRenderer>(SharedLooks().glass->Clone());
        pane->AddComponent<engine::BoxCollider>(size, center);

        // Where the camera stands to clean it: a metre out, looking straight in.
        GameObject* view = Node("CleaningView", pane, Vector3(0, 0, -1.0f));
        // The faint sheen of the wall seen at an angle, just outside its outer face.
        GameObject* sheen = Node("Reflection", pane, Vector3(0, 0, -t * 0.5f - 0.0006f));
        sheen->AddComponent<engine::MeshFilter>(PaneQuad(p.size.x, p.size.y, true, "GlassSheen"));
        auto sheenLook = engine::Material::Create("Unlit/Transparent", "GlassSheen");
        sheenLook->SetMainTexture(SheenTexture());
        sheen->AddComponent<engine::MeshRenderer>(sheenLook)->SetContactShadow(false);
        // Faces the way the tank faces, whichever wall it is on.
        GameObject* marker = Node("ForwardMarker", pane, Vector3(0, 0, 0));
        marker->transform()->SetLocalRotation(engine::Quaternion::Euler(0, -p.yaw, 0));

        auto* glass = pane->AddComponent<Glass>();
        glass->_onGlassCleaningStarted = &assets.onGlassCleaningStarted;
        glass->_onGlassCleaningStopped = &assets.onGlassCleaningStopped;
        glass->_onGlassCleaningEnded = &assets.onGlassCleaningEnded;
        glass->_cameraTransformMarker = view->transform();
        glass->firstGlassTransform = view->transform();
        glass->_baseDirtnessTexture = GlassDirtLook::For(bw, bh, s.waterHeight / h, static_cast<uint32_t>(s.aquariumId * 8 + number + 1));
        glass->_boundsSize = engine::Vector2(bw, bh);
        glass->_dirtnessRenderer = dirtRenderer;
        glass->_getDirtyOverTime = true;
        glass->_startDirty = false;
        glass->dirtMeshCollider = dirtCollider;
        glass->dirtyMaterial = DirtMaterial();
        glass->currentGlassNumber = number++;
        parts.glassList.emplace_back(glass);

        auto* v2 = pane->AddComponent<SetupGlassCameraV2>();
        auto* v3 = pane->AddComponent<SetupGlassCameraV3>();
        for (SetupGlassCamera* tint : {static_cast<SetupGlassCamera*>(v2), static_cast<SetupGlassCamera*>(v3)}) {
            tint->reflectionRenderer = sheen;
            tint->forwardMarker = marker->transform();
            tint->meshRenderer = paneRenderer;
            tint->alphaValue = WallTint;
        }
        auto* wall = pane->AddComponent<GlassWallManager>();
        wall->planarReflection = sheen;
        wall->isXWall = p.xWall;
        wall->setupGlassCameraV2 = v2;
        wall->setupGlassCameraV3 = v3;
        walls->walls.emplace_back(wall);
    }
    // While one pane is cleaned the pane across the tank shows no dirt, so the view through is clear.
    const int opposite[] = {1, 0, 3, 2};
    for (size_t i = 0; i < parts.glassList.size() && i < dirtLayers.size(); ++i)
        if (Glass* glass = parts.glassList[i].get()) glass->oppositeDirt = dirtLayers[static_cast<size_t>(opposite[i])];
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

// Where backgrounds hang: just outside the back glass and, on the larger tanks, outside the two side
// panes, each facing into the tank and scaled to its wall (a panel is a unit square). Behind the back
// wall's place, a quad shows the player's own first picture when there is one; a panel hung there
// covers it.
void BuildBackgroundWalls(GameObject* root, const AquariumSO& s, SetCameraToPosition* controller) {
    const float w = s.innerWidth, d = s.innerDepth, h = s.innerHeight, t = s.glassThickness;
    const float y = t + h * 0.5f, gap = 0.0015f;
    auto* walls = root->AddComponent<Background>();
    walls->setCameraToPosition = controller;
    walls->canPutManyBackground = walls->canPutBackgroundOnEveryWall = TankTemplates::TakesManyBackgrounds(s);
    auto* group = Node("Backgrounds", root, Vector3(0, 0, 0));
    auto wall = [&](const char* name, const char* pane, const Vector3& at, float yaw, float width) {
        auto* place = Node(name, group, at);
        place->transform()->SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
        place->transform()->SetLocalScale(Vector3(width, h, 1));
        engine::Transform* glass = root->transform()->Find(std::string("Glass/") + pane);
        BackgroundGlass* told = glass ? glass->gameObject()->GetComponent<BackgroundGlass>() : nullptr;
        return std::pair{place, told};
    };
    auto [back, backGlass] = wall("BackWall", "Back", Vector3(0, y, d * 0.5f + t + gap), 0.0f, w + 2 * t);
    walls->backgroundTransform = back->transform();
    walls->baseGlass = backGlass;
    if (walls->canPutManyBackground) {
        auto [left, leftGlass] = wall("LeftWall", "Left", Vector3(-(w * 0.5f + t + gap), y, 0), -90.0f, d);
        auto [right, rightGlass] = wall("RightWall", "Right", Vector3(w * 0.5f + t + gap, y, 0), 90.0f, d);
        walls->secoundBackgroundTransform = left->transform();
        walls->secondGlass = leftGlass;
        walls->thirdBackgroundTransform = right->transform();
        walls->thirdGlass = rightGlass;
    }
    if (auto* front = root->transform()->Find("Glass/Front")) walls->fourthGlass = front->gameObject()->GetComponent<BackgroundGlass>();

    auto* holder = Node("PlayerPicture", back, Vector3(0, 0, 0.001f));
    auto* quad = Node("Picture", holder, Vector3(0, 0, 0));
    quad->AddComponent<engine::MeshFilter>(engine::MeshGen::Quad(1.0f, 1.0f));
    auto* renderer = quad->AddComponent<engine::MeshRenderer>(engine::Material::Create("Unlit", "PlayerPicture"));
    renderer->SetEnabled(false);  // until a picture arrives
    auto* loader = quad->AddComponent<PlayerImageLoader>();
    loader->numberOfPlayerGraphic = 0;
    loader->quadRenderer = renderer;
    loader->quadAspect = (w + 2 * t) / h;
    walls->pictureHolder = holder;
    walls->picture = quad;
}

}  // namespace

bool TankTemplates::TakesManyBackgrounds(const AquariumSO& size) { return size.aquariumId >= 2; }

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
    BuildBackgroundWalls(root, s, controller);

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
    // Over the middle of the tank, where the HUD leaves the view clear.
    parts.putSaltTransform = Node("PutSaltPoint", root, Vector3(0, t + h - 0.02f, -d * 0.3f))->transform();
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
