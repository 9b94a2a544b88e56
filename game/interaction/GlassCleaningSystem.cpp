/*
 * Drives the sponge over the focused pane and decides when that pane counts as clean. The started
 * event turns the mode flag on and places the sponge; Update then reads mouse or touch and hands
 * it to Scrub, which moves the sponge, erases dirt and checks the result. The stopped and ended
 * events both turn the flag off and hide the sponge. The last sponge position is carried between
 * frames, as it gives both the motion test and the turning direction.
 */
#include "game/interaction/GlassCleaningSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/GlassCleaningHost.h"
#include "game/aquarium/GlassObjectInstance.h"
#include "game/interaction/GuiInventory.h"
#include "game/services/AudioManager.h"
#include "game/session/PauseState.h"

namespace game {

namespace {

// The on-screen unit vector of a world axis at a point; zero when it is too short to tell.
engine::Vector2 ScreenDirection(const engine::Camera& camera, const engine::Vector3& at, const engine::Vector3& axis) {
    // The axis is projected by a small step: if the two points land on (400, 300) and (403, 304),
    // the difference (3, 4) has length 5 and gives (0.6, 0.8). An axis pointing straight away from
    // the camera projects to almost one point, which is the zero case.
    const engine::Vector3 a = camera.WorldToScreenPoint(at);
    const engine::Vector3 b = camera.WorldToScreenPoint(at + axis * 0.01f);
    const engine::Vector2 d(b.x - a.x, b.y - a.y);
    if (d.magnitude() < 0.00001f) return engine::Vector2::zero();
    return d.normalized();
}

}  // namespace

void GlassCleaningSystem::Awake() {
    if (!_sponge)
        if (engine::GameObject* found = engine::GameObject::Find("SpongeParent")) _sponge = found->transform();
}

void GlassCleaningSystem::Start() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void GlassCleaningSystem::OnEnable() {
    // The handlers capture this object, so OnDisable has to remove them again.
    _listeners.Add(_onGlassCleaningStarted, _onGlassCleaningStopped, _onGlassCleaningEnded, [this] { OnStarted(); },
                   [this] { OnStoppedOrEnded(); }, [this] { OnStoppedOrEnded(); });
}

void GlassCleaningSystem::OnDisable() {
    _listeners.Remove();
}

void GlassCleaningSystem::SetSpongeVisible(bool visible) {
    if (_sponge) _sponge->gameObject()->SetActive(visible);
}

void GlassCleaningSystem::OnStarted() {
    if (_isGlassCleaningModeActive) _isGlassCleaningModeActive->SetValue(true);
    Glass* glass = _glassObjectInstance ? _glassObjectInstance->Instance() : nullptr;
    if (!glass) return;
    engine::Transform* pane = glass->transform();
    if (_sponge) {
        // The sponge looks along the pane's up axis with its own up against the pane's forward, so
        // its down axis points along the pane's forward, where Scrub casts its ray.
        _sponge->SetPositionAndRotation(pane->position(),
                                        engine::Quaternion::LookRotation(pane->up(), pane->forward() * -1.0f));
    }
    // The sponge covers the patch it wipes: _spongePixelSize texture pixels across, trailing behind
    // it, lifted onto the outer face of the glass.
    if (_sponge && _sponge->childCount() > 0)
        if (engine::Texture2D* dirt = glass->DirtTexture()) {
            // On a pane 1 wide with a texture 1000 pixels across, a pixel is 0.001; a sponge of
            // 100 pixels then gets a scale of 0.1 and sits 0.05 back. The lower limit of 1
            // prevents a division by zero.
            const float metresPerPixel = glass->_boundsSize.x / static_cast<float>(std::max(1, dirt->width()));
            engine::Transform* model = _sponge->GetChild(0);
            model->SetLocalScale({_spongePixelSize.x * metresPerPixel, 1.0f, _spongePixelSize.y * metresPerPixel});
            model->SetLocalPosition({0.0f, SpongeLift, -0.5f * _spongePixelSize.y * metresPerPixel});
        }
    SetSpongeVisible(true);
    // The first Scrub measures its motion from the pane's position, not from where an earlier
    // cleaning stopped.
    _lastFramePosition = pane->position();
}

void GlassCleaningSystem::OnStoppedOrEnded() {
    if (_isGlassCleaningModeActive) _isGlassCleaningModeActive->SetValue(false);
    SetSpongeVisible(false);
}

void GlassCleaningSystem::Update() {
    if (!_isGlassCleaningModeActive || !_isGlassCleaningModeActive->Value() || PauseState::isGamePaused) return;
    Glass* glass = _glassObjectInstance ? _glassObjectInstance->Instance() : nullptr;
    if (!glass) return;
    if (engine::Input::GetMouseButtonDown(1)) {
        SetSpongeVisible(false);
        GlassCleaningHost::isCleaning = false;
        // The shop's cleaning-mode flag is the shared one.
        if (_isGlassCleaningModeActive) _isGlassCleaningModeActive->SetValue(false);
        glass->GoToNextGlass(false);
        return;
    }
    engine::Vector3 pointer = engine::Input::mousePosition();
    const bool touching = engine::Input::touchCount() > 0;
    // A touch overrides the mouse position and counts as holding the primary button.
    if (touching) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        pointer = {p.x, p.y, 0.0f};
    }
    const bool held = engine::Input::GetMouseButton(0) || touching;
    const bool released = engine::Input::GetMouseButtonUp(0) ||
                          (touching && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended);
    Scrub(*glass, pointer, held, released);
}

void GlassCleaningSystem::Scrub(Glass& glass, const engine::Vector3& screenPoint, bool primaryHeld, bool primaryReleased) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 point =
        glass.ClampPointToBounds(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f}));
    // A pointer at rest ends the frame here, so nothing is erased or checked. It also keeps a
    // near-zero motion out of LookRotation below, which needs a direction.
    if (engine::Vector3::Distance(point, _lastFramePosition) < MinMove) {
        if (audioSource && audioSource->isPlaying()) audioSource->Stop();
        isPlaySound = false;
        return;
    }
    engine::Transform* pane = glass.transform();
    if (_sponge) {
        _sponge->SetPosition(point);
        const engine::Vector3 motion = point - _lastFramePosition;
        const engine::Quaternion toward = engine::Quaternion::LookRotation(motion, pane->forward() * -1.0f);
        // Turning is gradual: at a frame time of 0.02 the fraction is 0.02 * 5 = 0.1 of the
        // remaining angle.
        _sponge->SetRotation(engine::Quaternion::Slerp(_sponge->rotation(), toward, engine::Time::deltaTime() * TurnSpeed));
        _lastFramePosition = _sponge->position();
    } else {
        _lastFramePosition = point;
    }
    // Without a sponge the pane's own axes stand in; its forward matches the down axis of a sponge
    // placed by OnStarted.
    const engine::Vector3 rightAxis = _sponge ? _sponge->right() : pane->right();
    const engine::Vector3 forwardAxis = _sponge ? _sponge->forward() : pane->up();
    const engine::Vector3 downAxis = _sponge ? _sponge->up() * -1.0f : pane->forward();
    const engine::Vector2 right = ScreenDirection(*camera, point, rightAxis);
    const engine::Vector2 forward = ScreenDirection(*camera, point, forwardAxis);

    engine::RaycastHit hit;
    // The ray must meet the colliders where their transforms are now, including moves made since
    // the last physics step.
    engine::Physics::SyncTransforms();
    if (engine::Physics::Raycast(point, downAxis, hit, RayLength, _rayToGlassMask, engine::QueryTriggerInteraction::Collide) &&
        primaryHeld) {
        if (audioSource && !audioSource->isPlaying()) audioSource->Play();
        isPlaySound = true;
        glass.CleanTexture(hit, _spongePixelSize, right, forward);
    }
    // This comes after erasing because a touch still counts as held in its Ended frame, so the
    // loop may have been started just above.
    if (primaryReleased && audioSource && audioSource->isPlaying()) {
        audioSource->Stop();
        isPlaySound = false;
    }
    // The state is read before the final wipe and again after it, so the sparkle plays on the
    // change from dirty to clean and not on later frames over a clean pane.
    const bool wasClean = glass.CheckIsGlassClean();
    if (glass.CheckIfGlassIsClean()) {
        glass.CleanTexture();
        if (!wasClean && glass.CheckIsGlassClean()) Sparkle(glass);
    }
}

void GlassCleaningSystem::Sparkle(Glass& glass) {
    if (AudioManager* audio = AudioManager::audioManagerInstance.get()) audio->PlaySoundOneShotInAudioManager("GlassSparkle");
    engine::ParticleSystem* glints = sparkle.get();
    if (!glints) return;
    engine::Transform* pane = glass.transform();
    glints->transform()->SetPositionAndRotation(pane->position(), pane->rotation());
    // The emitting box takes the pane's width and height and is almost flat, so the glints appear
    // across the glass.
    glints->main().boxSize = engine::Vector3(glass._boundsSize.x, glass._boundsSize.y, 0.002f);
    // Stopping first makes the effect start over if it is still running from an earlier pane.
    glints->Stop(true);
    glints->Play();
}

void GlassCleaningSystem::EndCleanWindow() {
    engine::Input::SetCursorVisible(true);
    // Must be read before the sound is stopped, since the test below depends on it.
    const bool scrubbing = audioSource && audioSource->isPlaying();
    if (scrubbing) audioSource->Stop();
    isPlaySound = false;
    // A pane found clean without a scrub running (clean on arrival) ends the cleaning too: otherwise
    // the mode would stay on with nothing left to end it.
    if (scrubbing || (_isGlassCleaningModeActive && _isGlassCleaningModeActive->Value())) {
        if (_onGlassCleaningEnded) _onGlassCleaningEnded->Raise();
    }
}

void GlassCleaningSystem::DisableCleanSponge() { SetSpongeVisible(false); }

}  // namespace game
