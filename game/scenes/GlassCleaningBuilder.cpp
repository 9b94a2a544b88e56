/*
 * Creates the objects for wiping a glass pane and links them by pointer before returning. The
 * sponge is two flat planes whose rounded outline comes from textures painted here pixel by pixel.
 * Build then adds a camera view, a particle system, a looping sound and two components,
 * GlassCleaningSystem and GlassCleaningUseExample. These two share state through
 * GlassCleaningAssets: both receive the addresses of the same events, mode flag and focused glass,
 * so that object must outlive them.
 */
#include "game/scenes/GlassCleaningBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/GlassCleaningAssets.h"
#include "game/aquarium/ParticlePresets.h"
#include "game/interaction/GlassCleaningSystem.h"
#include "game/interaction/GlassCleaningUseExample.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

// Clamps before easing, so callers may pass values outside 0 to 1: 0.25 gives 0.156, 0.5 gives
// 0.5, and everything from 1 up gives 1.
float Smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance to a rounded square of half size 0.5 - margin with corner radius r, in uv units.
float RoundedSquare(float u, float v, float margin, float r) {
    // Half size of the inner square that the corner arcs are centred on; for the foam 0.5 - 0.05 -
    // 0.14 = 0.31. The result is negative inside and zero on the outline: at u = 0.95, v = 0.5, dx
    // is 0.14 and 0.14 - 0.14 = 0.
    const float h = 0.5f - margin - r;
    const float dx = std::max(std::fabs(u - 0.5f) - h, 0.0f), dy = std::max(std::fabs(v - 0.5f) - h, 0.0f);
    const float outside = std::sqrt(dx * dx + dy * dy) - r;
    const float inside = std::min(std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f)) - (0.5f - margin), 0.0f);
    return dx > 0.0f || dy > 0.0f ? outside : inside;
}

// The sponge seen from the viewer's side: soft yellow foam full of small pores, lighter on its top
// left and shaded toward the bottom right like a rounded block, on a darker green scouring pad that
// shows as a rim.
std::shared_ptr<engine::Texture2D> SpongeTexture(bool pad) {
    const int n = 128;
    std::vector<engine::Color32> px(static_cast<size_t>(n * n));
    // Fixed seeds make the pores land in the same places on every run, with a different pattern
    // for pad and foam.
    uint32_t state = pad ? 0x9E37u : 0x51EDu;
    auto rand01 = [&state] {
        // Unsigned arithmetic wraps by design. The value is taken from bits 8 to 23 because the
        // lowest bits of such a generator repeat after very few steps.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFFu) / 65535.0f;
    };
    std::vector<float> pores(static_cast<size_t>(n * n), 0.0f);
    for (int k = 0; k < (pad ? 900 : 260); ++k) {
        const int cx = static_cast<int>(rand01() * n), cy = static_cast<int>(rand01() * n);
        const float r = pad ? 1.2f : 1.0f + 2.2f * rand01();
        // A reach of 4 pixels covers the largest pore, whose radius is at most 3.2; a larger
        // radius needs a wider box or its rim is cut off.
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x) {
                // Pores near the border hang over it, and rand01 can return exactly 1, which puts
                // a centre at 128, one past the last pixel.
                if (x < 0 || y < 0 || x >= n || y >= n) continue;
                const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy)) / r;
                float& p = pores[static_cast<size_t>(y * n + x)];
                // Taking the maximum lets overlapping pores merge without their depth ever passing
                // 1.
                p = std::max(p, 1.0f - Smooth01(d));
            }
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
            const float d = RoundedSquare(u, v, pad ? 0.0f : 0.05f, pad ? 0.16f : 0.14f);
            // Softens the outline over 0.02 uv: opaque at d = -0.01, half transparent at 0, clear
            // at 0.01.
            const float alpha = 1.0f - Smooth01((d + 0.01f) / 0.02f);
            // Rises from 0 at the outline to 1 at 0.12 inside it. The tilt along u - v in the next
            // line is weighted by 1 - bevel, so it shows near the rim and vanishes on the flat
            // middle, where light is 1.
            const float bevel = Smooth01(-d / 0.12f);
            const float light = 0.78f + 0.22f * bevel + 0.12f * (u - v) * (1.0f - bevel);
            const float pore = pores[static_cast<size_t>(y * n + x)];
            engine::Color base = pad ? engine::Color(0.13f, 0.40f, 0.20f, 1) : engine::Color(0.99f, 0.80f, 0.28f, 1);
            const float dark = pad ? 0.55f : 0.62f;
            // A pore at full depth keeps the share "dark" of the light, 0.62 on foam and 0.55 on
            // the pad.
            const float k = light * (1.0f - pore * (1.0f - dark));
            px[static_cast<size_t>(y * n + x)] =
                engine::Color32(static_cast<uint8_t>(std::clamp(base.r * k, 0.0f, 1.0f) * 255.0f),
                                static_cast<uint8_t>(std::clamp(base.g * k, 0.0f, 1.0f) * 255.0f),
                                static_cast<uint8_t>(std::clamp(base.b * k, 0.0f, 1.0f) * 255.0f),
                                static_cast<uint8_t>(alpha * 255.0f));
        }
    return engine::Texture2D::FromPixels(n, n, std::move(px));
}

// Makes one textured unit plane at the given height above its parent. The shape exists only in the
// texture's alpha, hence the transparent material.
GameObject* SpongeLayer(const char* name, engine::Transform* parent, float height, bool pad) {
    GameObject* layer = GameObject::Create(name, parent);
    layer->transform()->SetLocalPosition(Vector3(0, height, 0));
    layer->AddComponent<engine::MeshFilter>(engine::MeshGen::Plane(1.0f, 1.0f));
    auto look = engine::Material::Create("Unlit/Transparent", name);
    look->SetMainTexture(SpongeTexture(pad));
    layer->AddComponent<engine::MeshRenderer>(look)->SetContactShadow(false);
    return layer;
}

// A kitchen sponge against the glass: the model is one unit long and wide (the cleaning scales it
// to the patch it wipes) and rises along +y, toward the viewer.
GameObject* BuildSponge() {
    GameObject* parent = GameObject::Create("SpongeParent");
    GameObject* model = GameObject::Create("SpongeModel", parent->transform());
    // The pad's outline has no margin and the foam's has 0.05, so a rim of that width stays
    // visible; the foam must also sit higher than the pad to cover its middle.
    SpongeLayer("SpongePad", model->transform(), 0.002f, true);
    SpongeLayer("SpongeFoam", model->transform(), 0.02f, false);
    parent->SetActive(false);
    return parent;
}

}  // namespace

void GlassCleaningBuilder::Build(engine::Camera* mainCamera) {
    // Lives until the function returns, so it spans the component creation as well as the field
    // wiring that follows.
    engine::BuildScope build;
    GlassCleaningAssets& assets = GlassCleaningAssets::Shared();
    GameObject* root = GameObject::Create("GlassCleaning");

    // The sponge and the camera view get no parent, unlike the glints; moving or disabling the
    // root does not carry them along.
    GameObject* sponge = BuildSponge();

    GameObject* view = GameObject::Create("GlassCleaningCamera");
    auto* vcam = view->AddComponent<engine::VirtualCamera>();
    vcam->SetPriority(GlassCleaningUseExample::CleaningViewPriority);
    // Starts inactive, as the sponge does, and is handed to the trip component through
    // cleaningCamera below.
    view->SetActive(false);

    GameObject* glints = GameObject::Create("GlassSparkle", root->transform());
    auto* sparkle = glints->AddComponent<engine::ParticleSystem>();
    ParticlePresets::Sparkle(*sparkle);

    auto* scrub = root->AddComponent<engine::AudioSource>();
    // Runs before the clip is requested by name; keep this order.
    GameSounds::Register();
    scrub->SetClip(engine::Synth::Make("GlassScrub"));
    scrub->SetLoop(true);
    scrub->SetPlayOnAwake(false);
    scrub->SetVolume(0.7f);
    if (const auto& mixer = engine::AudioMixer::Main()) scrub->SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));

    auto* system = root->AddComponent<GlassCleaningSystem>();
    system->_onGlassCleaningStarted = &assets.onGlassCleaningStarted;
    system->_onGlassCleaningStopped = &assets.onGlassCleaningStopped;
    system->_onGlassCleaningEnded = &assets.onGlassCleaningEnded;
    // The same variable that the trip component below knows as _currentFocusedGlass, so a glass
    // written there by one is seen by the other.
    system->_glassObjectInstance = &assets.currentFocusedGlass;
    system->_sponge = sponge->transform();
    system->_rayToGlassMask = engine::LayerMask::Bit(Layer::GlassDirt);
    system->_isGlassCleaningModeActive = &assets.isGlassCleaningModeActive;
    system->audioSource = scrub;
    system->sparkle = sparkle;

    auto* trip = root->AddComponent<GlassCleaningUseExample>();
    trip->_isGlassCleaningModeActive = &assets.isGlassCleaningModeActive;
    trip->_currentFocusedGlass = &assets.currentFocusedGlass;
    trip->_onGlassCleaningStarted = &assets.onGlassCleaningStarted;
    trip->_onGlassCleaningStopped = &assets.onGlassCleaningStopped;
    trip->_onGlassCleaningEnded = &assets.onGlassCleaningEnded;
    // Without a main camera both fields keep their defaults and the rest is still wired.
    if (mainCamera) {
        trip->mainCamera = mainCamera->transform();
        trip->playerExactLook = mainCamera->GetComponent<PlayerExactLook>();
    }
    trip->cleaningCamera = vcam;
    trip->glassCleaningSystem = system;
}

}  // namespace game
