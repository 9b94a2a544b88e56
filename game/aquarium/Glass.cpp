/*
 * Keeps a pane's dirt as texture alpha and carries one cleaning from the press to the camera's
 * return. EventStart checks the conditions, hides what would be in the way, prepares the dirt
 * collider and hands the trip to GlassCleaningHost. CleanTexture erases alpha, and
 * CheckIfGlassIsClean or a direct GoToNextGlass ends the cleaning. Arrival runs
 * afterCameraBackEvent, which shows the hidden objects and reopens the flags. canEnterCleanGlass
 * guards this pane from press to arrival, while canCleanAnyGlass and GlassCleaningHost::isCleaning
 * are shared by all panes. Growing and erasing go through EnsureTexture, because a clean pane may
 * have no texture of its own yet.
 */
#include "game/aquarium/Glass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/GlassCleaningHost.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/TankController.h"
#include "game/session/TapActions.h"
#include "game/session/ToolAction.h"

namespace game {

namespace {

// Where the dirt collider sits while a background hangs behind the pane: in front of the panel.
constexpr float DirtInFrontOfBackground = -0.006f;

// The touch branch wants exactly one finger, so a second finger coming down is no press on that
// path.
bool PrimaryPressedThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

void SetLocalZ(engine::Transform* t, float z) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    p.z = z;
    t->SetLocalPosition(p);
}

}  // namespace

Glass::Glass() {
    RegisterMessage("EventStart", [this] { EventStart(); });
}

void Glass::Awake() {
    // Cleared first, so a repeated Awake cannot double the handlers. They look the host up on
    // arrival, not here, so a host registered later is still found.
    afterCameraBackEvent.Clear();
    afterCameraBackEvent.Add([this] { SetValuesWhenBack(); });
    afterCameraBackEvent.Add([] {
        if (GlassCleaningHost* host = GlassCleaningHost::Current()) host->EnablePlayerSponge();
    });
    afterCameraBackEvent.Add([this] { TurnOnBackground(); });
    afterCameraBackEvent.Add([this] { TurnOnMossBackground(); });
    afterCameraBackEvent.Add([this] { TurnOnDirt(); });
    MakePrivateTexture();
    if (!_dirtnessCollider && transform()->childCount() > 0)
        _dirtnessCollider = transform()->GetChild(0)->GetComponent<engine::Collider>();
    GlassCleaningHost::isCleaning = false;
}

void Glass::MakePrivateTexture() {
    if (!_dirtnessRenderer || !_baseDirtnessTexture) return;
    _material = _dirtnessRenderer->material();
    if (_startDirty) {
        EnsureTexture();
        return;
    }
    // A clean pane shows nothing: its private copy is made when the first dirt grows or it is cleaned.
    _texture = nullptr;
    if (_material) _material->SetTexture(_baseColorMapMaterialProperty, ClearTexture());
}

// One 1x1 texture shared by the panes without a private copy. Writing into it would change all of
// them, so pixel edits go to _texture.
std::shared_ptr<engine::Texture2D> Glass::ClearTexture() {
    static std::shared_ptr<engine::Texture2D> clear = engine::Texture2D::Create(1, 1, false);
    return clear;
}

// Returns the private copy, building it on first use; null when there is neither a copy nor a base
// texture. _baseColors keeps the untouched pixels: their alpha is the ceiling for growth and their
// colour is what erasing writes back.
engine::Texture2D* Glass::EnsureTexture() {
    if (_texture || !_baseDirtnessTexture) return _texture.get();
    _texture = _baseDirtnessTexture->Clone();
    _baseColors = _baseDirtnessTexture->GetPixels32();
    // Only alpha drops to 0. The colour stays, so growth can bring the dirt picture back by
    // raising alpha alone.
    if (!_startDirty) {
        engine::Color32* px = _texture->data();
        const size_t n = _baseColors.size();
        for (size_t i = 0; i < n; ++i) px[i].a = 0;
        _texture->Apply();
    }
    if (_material) _material->SetTexture(_baseColorMapMaterialProperty, _texture);
    return _texture.get();
}

void Glass::Start() {
    if (!setCameraToPosition) setCameraToPosition = GetComponentInParent<TankController>();
    // The resting depth that GoToNextGlass restores, so it has to be read while the layer is still
    // unmoved.
    if (_dirtnessRenderer) dirtZBasePosition = _dirtnessRenderer->transform()->localPosition().z;
    StartCoroutine(MarkCleanNextFrame());
}

// One frame later the clean flag is taken from whether the dirt object itself is active, replacing
// any value set before that. A pane without a dirt renderer counts as clean.
engine::Routine Glass::MarkCleanNextFrame() {
    co_await engine::NextFrame();
    isGlassClean = !_dirtnessRenderer || !_dirtnessRenderer->gameObject()->activeSelf();
}

void Glass::OnEnable() {
    _listeners.Add(_onGlassCleaningStarted, _onGlassCleaningStopped, _onGlassCleaningEnded, [this] { OnCleaningStarted(); },
                   [this] { OnCleaningStoppedOrEnded(); }, [this] { OnCleaningStoppedOrEnded(); });
}

void Glass::OnDisable() { _listeners.Remove(); }

// The event names no pane, so this runs whether or not this pane is the one being cleaned. The
// counterpart below switches the glass collider on without asking isGlassClean, so it does not
// matter that the flag may have changed in between.
void Glass::OnCleaningStarted() {
    if (isGlassClean && _glassCollider) _glassCollider->SetEnabled(false);
    if (_dirtnessCollider) _dirtnessCollider->SetEnabled(true);
}

void Glass::OnCleaningStoppedOrEnded() {
    if (_glassCollider) _glassCollider->SetEnabled(true);
    if (_dirtnessCollider) _dirtnessCollider->SetEnabled(false);
}

void Glass::Update() {
    if (_getDirtyOverTime && _gettingDirtyRate != 0.0f) {
        _time += engine::Time::deltaTime() * _gettingDirtyRate;
        if (_time > 1.0f) {
            // Set to zero rather than reduced by 1, so a long frame gives one step and the excess
            // is dropped: 0.9 plus 0.5 reaches 1.4, grows once and restarts at 0.
            _time = 0.0f;
            GrowDirtOneStep();
        }
    }
    // ShowUIMethods sets both flags; from then on EventStart is polled each frame, and the request
    // is dropped if the tool changes while the pane is focused. canCleanAnyGlass holds the polling
    // off while a pane is on its way back.
    if (canClean) {
        if (isfocusingThisGlass && CurrentToolAction::current != ToolAction::CleanGlass) {
            canClean = false;
            isfocusingThisGlass = false;
        } else if (canCleanAnyGlass) {
            EventStart();
        }
    }
}

void Glass::GrowDirtOneStep() {
    if (!EnsureTexture()) return;
    engine::Color32* px = _texture->data();
    const size_t n = std::min(_baseColors.size(), _texture->GetPixels32().size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t a = px[i].a;
        // A base alpha of 3 is reached in three steps from 0 and then stays. The test for 255
        // keeps the byte from wrapping round to 0.
        if (a != 255 && a != _baseColors[i].a) px[i].a = static_cast<uint8_t>(a + 1);
    }
    _texture->Apply();
}

void Glass::ShowUIMethods() {
    isfocusingThisGlass = true;
    canClean = true;
}

// Called by the tap message and by the polling in Update, so refusals are silent. The missing host
// is reported only after the press test, otherwise the warning would be logged on each polled
// frame.
void Glass::EventStart() {
    if (!canEnterCleanGlass || InspectItem::isNowInspectorOpen) return;
    GlassCleaningHost* host = GlassCleaningHost::Current();
    if (host && host->IsShopOpen()) return;
    if (CurrentToolAction::current != ToolAction::CleanGlass || needWorkTableToClean) return;
    if (!PrimaryPressedThisFrame() || GlassCleaningHost::isCleaning || isGlassClean) return;
    if (!host) {
        engine::Log::Warning("No glass cleaning in this scene: " + gameObject()->name() + " stays dirty");
        return;
    }
    // Stays false until SetValuesWhenBack. It is what refuses a second press on the way to the
    // pane, when canCleanAnyGlass is still true.
    canEnterCleanGlass = false;

    // The flags record what was hidden here, so the return shows just those objects and leaves a
    // panel that was already inactive as it was.
    if (canHideBackgroundWhenStartClean && background && background->activeSelf()) {
        background->SetActive(false);
        _backgroundHidden = true;
    }
    if (canHideThisMossBackgroundWhenClean && backgroundWithMoss && backgroundWithMoss->activeSelf()) {
        backgroundWithMoss->SetActive(false);
        _mossHidden = true;
    }
    if (oppositeDirt && oppositeDirt->activeSelf()) {
        oppositeDirt->SetActive(false);
        isOppositeDirtActive = true;
    }
    if (isBackgroundOnThisGlass) SetDirtColliderDepth(dirtCleanPosition);

    host->SetShopUsable(false);
    // The press that starts the trip, and the presses that scrub, are no taps on what lies behind.
    TapActions::canMakeOhterActions = false;

    // Trigger goes off before convex, and GoToNextGlass sets convex before trigger, so the
    // collider is at no moment a non-convex trigger.
    if (dirtMeshCollider) {
        dirtMeshCollider->SetIsTrigger(false);
        dirtMeshCollider->SetConvex(false);
    }
    SetDirtLayerDepth(dirtCleanPosition);

    std::vector<engine::Ref<Glass>> panes;
    if (setCameraToPosition) panes = setCameraToPosition->GetParts().glassList;
    int number = currentGlassNumber;
    // The host finds the pane by its index, so the list must hold this very pane at
    // currentGlassNumber. Number 2 in a list of two fails the range test, as does any number when
    // there is no tank controller and the list is empty.
    if (number < 0 || number >= static_cast<int>(panes.size()) || panes[static_cast<size_t>(number)].get() != this) {
        // A pane outside its tank's list (or listed elsewhere) is cleaned on its own.
        panes = {engine::Ref<Glass>(this)};
        number = 0;
    }
    host->StartCleaningGlass(panes, firstGlassTransform ? firstGlassTransform.get() : CameraTransformMarker(), number);
}

void Glass::SetDirtLayerDepth(float z) {
    if (_dirtnessRenderer) SetLocalZ(_dirtnessRenderer->transform(), z);
}

void Glass::SetDirtColliderDepth(float z) {
    if (dirtMeshCollider) SetLocalZ(dirtMeshCollider->transform(), z);
    else if (_dirtnessCollider) SetLocalZ(_dirtnessCollider->transform(), z);
}

// Walks the box in texel steps from its right edge. It is centred on the hit along right but
// reaches only backwards along foward: with box (4, 3), right (1, 0), foward (0, 1) and a hit at
// texel (50, 50), it clears x 52 to 49 and y 50 to 48. Tilted axes may reach a texel twice, which
// is harmless because the same value is written.
void Glass::CleanTexture(const engine::RaycastHit& hit, engine::Vector2 boxSize, engine::Vector2 right,
                         engine::Vector2 foward) {
    if (!EnsureTexture()) return;
    const int w = _texture->width(), h = _texture->height();
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float u = hit.textureCoord.x * W, v = hit.textureCoord.y * H;
    const float startX = boxSize.x * right.x * 0.5f + u, startY = boxSize.x * right.y * 0.5f + v;
    engine::Color32* px = _texture->data();
    const size_t n = _baseColors.size();
    for (int c = 0; static_cast<float>(c) < boxSize.x; ++c) {
        const float cx = startX - right.x * static_cast<float>(c), cy = startY - right.y * static_cast<float>(c);
        for (int e = 0; static_cast<float>(e) < boxSize.y; ++e) {
            const float x = cx - foward.x * static_cast<float>(e);
            const float y = cy - foward.y * static_cast<float>(e);
            // Skips the part of the box beyond the texture's edge. Without the x test an overhang
            // would land in a neighbouring row, since the index is y * w + x. Written as a
            // negation, it also rejects NaN.
            if (!(x >= 0.0f && x < W && y > 0.0f && y < H)) continue;
            const size_t i = static_cast<size_t>(static_cast<int>(y)) * static_cast<size_t>(w) + static_cast<size_t>(static_cast<int>(x));
            if (i >= n) continue;
            engine::Color32 c32 = _baseColors[i];
            c32.a = 0;
            px[i] = c32;
        }
    }
    _texture->Apply();
}

// Touches pixels only; the clean flag and the dirt layer's visibility are changed by
// SetGlassIsClean.
void Glass::CleanTexture() {
    if (!EnsureTexture()) return;
    engine::Color32* px = _texture->data();
    const size_t n = std::min(_baseColors.size(), _texture->GetPixels32().size());
    for (size_t i = 0; i < n; ++i) {
        px[i] = _baseColors[i];
        px[i].a = 0;
    }
    _texture->Apply();
}

bool Glass::IsDirtUnderCleanShare() const {
    // Without its private copy a pane has no dirt yet.
    if (!_texture) return true;
    const std::vector<engine::Color32>& px = _texture->GetPixels32();
    size_t clean = 0;
    for (const engine::Color32& p : px)
        if (p.a < CleanAlphaBelow) ++clean;
    // Whole numbers, so that exactly 97 of 100 pixels is clean and 96 is not.
    return clean * 100 >= px.size() * static_cast<size_t>(CleanShare * 100.0f + 0.5f);
}

// goToNextGlassOnce makes leaving a one-time act: GoToNextGlass clears it, so later calls still
// return true but start no second return until the camera is back.
bool Glass::CheckIfGlassIsClean() {
    const bool clean = IsDirtUnderCleanShare();
    if (clean && goToNextGlassOnce) GoToNextGlass(true);
    return clean;
}

// With false the pane keeps its remaining dirt and its clean flag, but depths, collider and camera
// are put back just the same.
void Glass::GoToNextGlass(bool finishCleanGlass) {
    engine::Log::Info("End cleaning glass");
    goToNextGlassOnce = false;
    if (finishCleanGlass) SetGlassIsClean();
    SetDirtLayerDepth(dirtZBasePosition);
    isfocusingThisGlass = false;
    if (dirtMeshCollider) {
        dirtMeshCollider->SetConvex(true);
        dirtMeshCollider->SetIsTrigger(true);
    }
    // Has to follow SetDirtLayerDepth: if renderer and collider share a transform, the later write
    // is the one that counts.
    if (isBackgroundOnThisGlass) SetDirtColliderDepth(DirtInFrontOfBackground);

    canCleanAnyGlass = false;
    GlassCleaningHost* host = GlassCleaningHost::Current();
    if (!host) {
        // Nothing to travel with: back at once.
        afterCameraBackEvent.Invoke();
        return;
    }
    host->EndCleanWindow();
    // A Ref instead of a raw this, because the pane may be destroyed while the camera travels; the
    // callback then does nothing.
    engine::Ref<Glass> self = this;
    host->ReturnCamera([self] {
        if (self) self->afterCameraBackEvent.Invoke();
    });
}

void Glass::SetGlassIsClean() {
    isGlassClean = true;
    if (_dirtnessRenderer) _dirtnessRenderer->gameObject()->SetActive(false);
    if (glassMeshCollider) glassMeshCollider->SetEnabled(true);
}

void Glass::SetValuesWhenBack() {
    canEnterCleanGlass = true;
    if (GlassCleaningHost* host = GlassCleaningHost::Current()) {
        host->EnableCameraMove();
        host->SetShopUsable(true);
    }
    TapActions::canMakeOhterActions = true;
    // The frame's delay keeps Update from starting a new cleaning in the frame of arrival. A
    // coroutine is used only on an active object; otherwise the flags are set at once, so that an
    // inactive pane does not leave the shared canCleanAnyGlass false.
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(AllowCleaningNextFrame());
    } else {
        canCleanAnyGlass = true;
        goToNextGlassOnce = true;
    }
}

engine::Routine Glass::AllowCleaningNextFrame() {
    co_await engine::NextFrame();
    canCleanAnyGlass = true;
    goToNextGlassOnce = true;
}

void Glass::TurnOnBackground() {
    if (_backgroundHidden && background) background->SetActive(true);
    _backgroundHidden = false;
}

void Glass::TurnOnMossBackground() {
    if (_mossHidden && backgroundWithMoss) backgroundWithMoss->SetActive(true);
    _mossHidden = false;
}

void Glass::TurnOnDirt() {
    if (isOppositeDirtActive && oppositeDirt) oppositeDirt->SetActive(true);
    isOppositeDirtActive = false;
}

// Works in local space, so it holds for turned and moved panes. With bounds (1, 1), local (0.8,
// -0.2, 0.3) becomes (0.5, -0.2, 0). The bounds must not be negative, as std::clamp needs low <=
// high.
engine::Vector3 Glass::ClampPointToBounds(const engine::Vector3& point) const {
    engine::Vector3 local = transform()->InverseTransformPoint(point);
    local.x = std::clamp(local.x, -_boundsSize.x * 0.5f, _boundsSize.x * 0.5f);
    local.y = std::clamp(local.y, -_boundsSize.y * 0.5f, _boundsSize.y * 0.5f);
    local.z = 0.0f;
    return transform()->TransformPoint(local);
}

void Glass::SetThisGlass(engine::GameObject* currentBackground) { background = currentBackground; }

void Glass::SetThisGlassBackgroundWithMoss(engine::GameObject* currentBackground) {
    backgroundWithMoss = currentBackground;
}

// Sets flags only; the panel itself comes through SetThisGlass. One flag moves the dirt collider's
// depth around a cleaning, the other lets EventStart hide the panel.
void Glass::SetBackgroundToThisGlass() {
    isBackgroundOnThisGlass = true;
    canHideBackgroundWhenStartClean = true;
}

void Glass::TakeOffBackgroundOfThisGlass() {
    isBackgroundOnThisGlass = false;
    canHideBackgroundWhenStartClean = false;
    background = nullptr;
}

// Makes a fresh copy itself instead of calling EnsureTexture, which would keep an existing texture
// or zero the alpha of a pane that does not start dirty.
void Glass::LoadEnableDirt() {
    isGlassClean = false;
    if (_dirtnessRenderer) _dirtnessRenderer->gameObject()->SetActive(true);
    if (glassMeshCollider) glassMeshCollider->SetEnabled(false);
    // Copied before the texture is set, so that the material's own texture property cannot replace
    // the private copy.
    if (_material && dirtyMaterial) _material->CopyPropertiesFromMaterial(*dirtyMaterial);
    if (_baseDirtnessTexture) {
        _texture = _baseDirtnessTexture->Clone();
        if (_material) _material->SetTexture(_baseColorMapMaterialProperty, _texture);
        _baseColors = _baseDirtnessTexture->GetPixels32();
    }
}

void Glass::SetDirtnessTransparency(float value) {
    if (_material) _material->SetFloat("_Transparency", value);
}

float Glass::GetDirtnessTransparency() const { return _material ? _material->GetFloat("_Transparency") : 0.0f; }

}  // namespace game
