/*
 * Takes the player from a press on a pane into the cleaning view and back. With the cleaning tool
 * chosen, a press calls the pane's EventStart; StartCleaningGlass saves the camera pose, locks
 * movement and sends a virtual camera to the pane. Its arrival sets the focused pane and raises
 * the started event. ReturnCamera later flies the view back to the saved pose and switches it off.
 * The cleaning flag, set before the trip, keeps further presses out until it is cleared.
 */
#include "game/interaction/GlassCleaningUseExample.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/GlassObjectInstance.h"
#include "game/interaction/GlassCleaningSystem.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/interaction/TranslateCamera.h"
#include "game/session/TapActions.h"
#include "game/session/ToolAction.h"

namespace game {

void GlassCleaningUseExample::Awake() {
    // Earlier listeners are dropped, so an arrival runs just these two, the start of cleaning
    // first and the hiding of the player's sponge second.
    eventOnCameraFinishTranlation.Clear();
    eventOnCameraFinishTranlation.Add([this] { StartCleaning(); });
    eventOnCameraFinishTranlation.Add([this] { DisablePlayerSponge(); });
    // The camera trip takes a transform as its goal, so the saved return pose needs an object of
    // its own.
    _returnPoint = engine::GameObject::Create("GlassCleaningReturnPoint")->transform();
    GlassCleaningHost::Register(this);
}

void GlassCleaningUseExample::OnDestroy() {
    GlassCleaningHost::Unregister(this);
    if (_returnPoint) engine::Destroy(_returnPoint->gameObject());
}

void GlassCleaningUseExample::OnEnable() {
    // The stopped event gets no handler here; the ended event clears the cleaning flag.
    _listeners.Add(_onGlassCleaningStarted, _onGlassCleaningStopped, _onGlassCleaningEnded, [this] { OnStarted(); }, nullptr,
                   [this] { OnEnded(); });
}

void GlassCleaningUseExample::OnDisable() {
    _listeners.Remove();
}

engine::Transform* GlassCleaningUseExample::MainCameraTransform() const {
    if (mainCamera) return mainCamera.get();
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform() : nullptr;
}

void GlassCleaningUseExample::Update() {
    if (CurrentToolAction::current != ToolAction::CleanGlass || isCleaning) return;
    bool pressed = engine::Input::GetMouseButtonDown(0);
    engine::Vector3 pointer = engine::Input::mousePosition();
    // A touch counts when it is the sole finger and has just landed, so a second finger or a drag
    // does not press a pane.
    if (engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        pressed = true;
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        pointer = {p.x, p.y, 0.0f};
    }
    if (pressed) TryPressPane(pointer);
}

bool GlassCleaningUseExample::TryPressPane(const engine::Vector3& screenPoint) {
    if (!TapActions::canMakeOhterActions) return false;
    // A press on the interface must not reach the pane behind it.
    if (PlayerExactLook::IsPointOverUI({screenPoint.x, screenPoint.y}, engine::LayerMask::NameToLayer("UI"))) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const float range = playerExactLook ? playerExactLook->range : 3.0f;
    // The panes' solid colliders and their dirt layers; nothing inside the tank is in the way.
    const uint32_t mask = engine::LayerMask::Bit(engine::Layer::Default) | engine::LayerMask::Bit(Layer::GlassDirt);
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, range, mask,
                                  engine::QueryTriggerInteraction::Collide)) {
        return false;
    }
    Glass* glass = hit.collider ? hit.collider->GetComponentInParent<Glass>() : nullptr;
    if (!glass) return false;
    glass->EventStart();
    return true;
}

// Fits the whole pane into the view, whichever of its sides is the tighter. For a pane 3 wide and
// 1 high at aspect 1.5, the half height needed is max(0.5, 1.5 / 1.5) = 1 before PaneFill divides
// it. If the result equals the distance, atan(1) is 45 degrees and the view opens 90. The distance
// is the marker's depth in the pane's local space, at least 0.1 so that the division holds, or 1
// without a marker.
float GlassCleaningUseExample::FieldOfViewFor(const Glass& glass) const {
    engine::Camera* camera = engine::Camera::main();
    const float aspect = camera ? std::max(camera->aspect(), 0.1f) : 16.0f / 9.0f;
    const engine::Transform* marker = glass.CameraTransformMarker();
    const float distance = marker ? std::max(0.1f, std::fabs(glass.transform()->InverseTransformPoint(marker->position()).z)) : 1.0f;
    const float halfHeight = std::max(glass._boundsSize.y * 0.5f, glass._boundsSize.x * 0.5f / aspect) / PaneFill;
    return 2.0f * std::atan(halfHeight / distance) * engine::Mathf::Rad2Deg;
}

void GlassCleaningUseExample::StartCleaningGlass(const std::vector<engine::Ref<Glass>>& glassList,
                                                 engine::Transform* firstTransform, int glassNumber) {
    // Set before the trip starts, so Update ignores presses while the camera is still travelling.
    isCleaning = true;
    _glasses = glassList;
    firstGlassTransform = firstTransform;
    currentGlassNumber = glassNumber;
    engine::Transform* main = MainCameraTransform();
    if (main) {
        // ReturnCamera depends on this pose, so it is taken before the view moves.
        cameraPosition = main->position();
        cameraRotation = main->rotation();
    }
    PlayerMove::CanMove = false;
    // The sponge is the pointer now.
    engine::Input::SetCursorVisible(false);

    engine::VirtualCamera* view = cleaningCamera.get();
    // With nowhere to travel, the arrival event fires at once and cleaning follows the same path
    // as after a trip.
    if (!view || !firstTransform) {
        engine::Log::Warning("No cleaning view or camera spot for the glass; cleaning starts where the camera is");
        eventOnCameraFinishTranlation.Invoke();
        return;
    }
    // The view is put on the current camera pose before it is switched on, so the trip starts from
    // what the player sees.
    view->transform()->SetPositionAndRotation(cameraPosition, cameraRotation);
    // The current camera's angle is the fallback; a valid pane index replaces it with the angle
    // fitted to that pane.
    if (engine::Camera* camera = engine::Camera::main()) view->SetFieldOfView(camera->fieldOfView());
    if (glassNumber >= 0 && glassNumber < static_cast<int>(glassList.size()))
        if (const Glass* pane = glassList[static_cast<size_t>(glassNumber)].get()) view->SetFieldOfView(FieldOfViewFor(*pane));
    view->SetPriority(CleaningViewPriority);
    view->gameObject()->SetActive(true);
    view->SetEnabled(true);
    StartCoroutine(TranslateCamera::TranslateCameraToNextPosition(view->transform(), firstTransform, 1.0f,
                                                                  [this] { eventOnCameraFinishTranlation.Invoke(); }));
}

void GlassCleaningUseExample::StartCleaning() { InitializeGlassCleaning(currentGlassNumber); }

void GlassCleaningUseExample::InitializeGlassCleaning(int glassIndex) {
    if (glassIndex < 0 || glassIndex >= static_cast<int>(_glasses.size())) return;
    Glass* pane = _glasses[static_cast<size_t>(glassIndex)].get();
    if (!pane) return;
    // The focused pane is set before the event is raised, because OnStarted reads it from there. A
    // bad index or a missing pane raises nothing.
    if (_currentFocusedGlass) _currentFocusedGlass->SetInstance(pane);
    if (_onGlassCleaningStarted) _onGlassCleaningStarted->Raise();
}

void GlassCleaningUseExample::OnStarted() {
    Glass* pane = _currentFocusedGlass ? _currentFocusedGlass->Instance() : nullptr;
    engine::Transform* marker = pane ? pane->CameraTransformMarker() : nullptr;
    if (!marker || !cleaningCamera) return;
    engine::Transform* view = cleaningCamera->transform();
    // Puts the view exactly on the marker, which also covers a start made without a trip.
    view->SetPositionAndRotation(marker->position(), marker->rotation());
    view->SetLocalScale(marker->localScale());
}

void GlassCleaningUseExample::OnEnded() { isCleaning = false; }

void GlassCleaningUseExample::EnablePlayerSponge() {
    if (playerSponge) playerSponge->SetActive(true);
}

void GlassCleaningUseExample::DisablePlayerSponge() {
    if (playerSponge) playerSponge->SetActive(false);
}

bool GlassCleaningUseExample::IsShopOpen() const { return GuiInventory::isInventoryOpen; }

void GlassCleaningUseExample::SetShopUsable(bool usable) { GuiInventory::canUseInventory = usable; }

void GlassCleaningUseExample::EnableCameraMove() { PlayerMove::EnableMove(); }

void GlassCleaningUseExample::EndCleanWindow() {
    if (glassCleaningSystem) glassCleaningSystem->EndCleanWindow();
}

// Whoever calls this can rely on onArrival even without a trip: if the view is missing or
// inactive, it runs at once.
void GlassCleaningUseExample::ReturnCamera(std::function<void()> onArrival) {
    engine::VirtualCamera* view = cleaningCamera.get();
    if (!view || !view->gameObject()->activeInHierarchy() || !_returnPoint) {
        if (onArrival) onArrival();
        return;
    }
    // The point is placed anew on each return, as the saved pose changes with each cleaning.
    _returnPoint->SetPositionAndRotation(cameraPosition, cameraRotation);
    // The view may be gone by the time the trip ends, so the callback holds a reference it can
    // test.
    engine::Ref<engine::VirtualCamera> viewRef = view;
    auto arrive = [viewRef, onArrival = std::move(onArrival)] {
        // The orbit view takes over again at the very pose the trip started from.
        if (viewRef) viewRef->gameObject()->SetActive(false);
        if (onArrival) onArrival();
    };
    StartCoroutine(TranslateCamera::TranslateCameraToNextPosition(view->transform(), _returnPoint.get(), 1.0f, std::move(arrive)));
}

}  // namespace game
