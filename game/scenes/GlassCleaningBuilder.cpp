#include "game/scenes/GlassCleaningBuilder.h"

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

engine::MaterialPtr Look(const char* name, const engine::Color& color, float gloss) {
    auto m = engine::Material::Create("Lit", name);
    m->SetColor(color);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A kitchen sponge seen from above: yellow foam on a green scouring pad that touches the glass. The
// model is one unit long and wide (the cleaning scales it to the patch it wipes) and rises along +y.
GameObject* BuildSponge() {
    GameObject* parent = GameObject::Create("SpongeParent");
    GameObject* model = GameObject::Create("SpongeModel", parent->transform());
    GameObject* pad = GameObject::Create("Pad", model->transform());
    pad->transform()->SetLocalPosition(Vector3(0, 0.004f, 0));
    pad->AddComponent<engine::MeshFilter>(engine::MeshGen::Box(Vector3(1.0f, 0.006f, 1.0f)));
    pad->AddComponent<engine::MeshRenderer>(Look("SpongePad", engine::Color(0.16f, 0.46f, 0.24f, 1), 0.15f));
    GameObject* foam = GameObject::Create("Foam", model->transform());
    foam->transform()->SetLocalPosition(Vector3(0, 0.022f, 0));
    foam->AddComponent<engine::MeshFilter>(engine::MeshGen::Box(Vector3(0.96f, 0.03f, 0.96f)));
    foam->AddComponent<engine::MeshRenderer>(Look("SpongeFoam", engine::Color(0.98f, 0.80f, 0.26f, 1), 0.05f));
    parent->SetActive(false);
    return parent;
}

}  // namespace

void GlassCleaningBuilder::Build(engine::Camera* mainCamera) {
    engine::BuildScope build;
    GlassCleaningAssets& assets = GlassCleaningAssets::Shared();
    GameObject* root = GameObject::Create("GlassCleaning");

    GameObject* sponge = BuildSponge();

    GameObject* view = GameObject::Create("GlassCleaningCamera");
    auto* vcam = view->AddComponent<engine::VirtualCamera>();
    vcam->SetPriority(GlassCleaningUseExample::CleaningViewPriority);
    view->SetActive(false);

    GameObject* glints = GameObject::Create("GlassSparkle", root->transform());
    auto* sparkle = glints->AddComponent<engine::ParticleSystem>();
    ParticlePresets::Sparkle(*sparkle);

    auto* scrub = root->AddComponent<engine::AudioSource>();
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
    if (mainCamera) {
        trip->mainCamera = mainCamera->transform();
        trip->playerExactLook = mainCamera->GetComponent<PlayerExactLook>();
    }
    trip->cleaningCamera = vcam;
    trip->glassCleaningSystem = system;
}

}  // namespace game
