/*
 * Turns touches into camera motion around the look-at target. Update first checks that this camera
 * is the live one, then lets UpdateOrbit handle a single finger and UpdatePinch a pair. Both
 * compare the touch with the position or distance stored on the previous frame and pass the
 * difference to ApplyCameraOrbit or ApplyCameraZoomValue, which enforce the limits. Those two also
 * set _wasMoved and block world taps, and Update undoes both once no finger is left.
 */
#include "game/interaction/PlayerMove.h"

#include <cmath>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/interaction/PlayerExactLook.h"

namespace game {

bool PlayerMove::CanMove = true;
bool PlayerMove::_lockMovementTillNoInput = false;

namespace {
engine::StaticReset g_reset([] {
    PlayerMove::CanMove = true;
    PlayerMove::_lockMovementTillNoInput = false;
});

bool IsFinished(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

// One frame after the fingers lift, world taps may act again.
class AllowActionsNextFrame {
public:
    static engine::Routine Run() {
        co_await engine::NextFrame();
        PlayerExactLook::canMakeOhterActions = true;
    }
};
}  // namespace

void PlayerMove::EnableMove() {
    CanMove = true;
    _lockMovementTillNoInput = true;
}

void PlayerMove::Awake() {
    // These fields are references to the KeyBindings values, so a default written here lands in
    // the shared bindings. A key code other than zero is kept.
    if (forwardMovmentCode == 0) forwardMovmentCode = static_cast<int>(engine::KeyCode::W);
    if (backwardMovmentCode == 0) backwardMovmentCode = static_cast<int>(engine::KeyCode::S);
    if (leftdMovmentCode == 0) leftdMovmentCode = static_cast<int>(engine::KeyCode::A);
    if (rightMovmentCode == 0) rightMovmentCode = static_cast<int>(engine::KeyCode::D);
    _initPosition = transform()->position();
    _initRotation = transform()->rotation();
}

void PlayerMove::Reset() { transform()->SetPositionAndRotation(_initPosition, _initRotation); }

bool PlayerMove::IsLiveView() const {
    if (!brain || !myVirtualCamera) return false;
    return brain->ActiveVirtualCamera() == myVirtualCamera.get();
}

engine::Transform* PlayerMove::LookAtTarget() const {
    return myVirtualCamera ? myVirtualCamera->lookAt() : nullptr;
}

void PlayerMove::Update() {
    if (!IsLiveView()) return;
    const bool noFinger = engine::Input::touchCount() == 0;
    if (CanMove && !_lockMovementTillNoInput) {
        UpdateOrbit();
        UpdatePinch();
        // Stays set until the screen is empty, so the finger left over from a pinch does not start
        // an orbit against an old _prevDragPosition.
        if (noFinger) _multitouchStarted = false;
        if (noFinger && _wasMoved) {
            // Cleared before the coroutine starts, so one drag or pinch schedules one release of
            // the world taps, not one per idle frame.
            _wasMoved = false;
            StartCoroutine(AllowActionsNextFrame::Run());
        }
    }
    // Tested after the movement block, so movement resumes on the following frame at the earliest.
    if (CanMove && _lockMovementTillNoInput && noFinger) _lockMovementTillNoInput = false;
}

void PlayerMove::UpdateOrbit() {
    if (engine::Input::touchCount() != 1 || _multitouchStarted) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (IsFinished(touch)) return;
    // The first frame of a touch just records where it is. Without this the first difference would
    // be measured from the previous drag and the view would jump.
    if (touch.phase == engine::TouchPhase::Began) {
        _prevDragPosition = touch.position;
        return;
    }
    const engine::Vector2 d = touch.position - _prevDragPosition;
    if (engine::Mathf::Approximately(d.magnitude(), 0.0f)) return;
    // A drag of 30 pixels to the right gives 3 degrees of yaw. The vertical part is negated, so
    // dragging up lowers the downward pitch.
    ApplyCameraOrbit({OrbitDegreesPerPixel * d.x, -OrbitDegreesPerPixel * d.y});
    _prevDragPosition = touch.position;
}

void PlayerMove::UpdatePinch() {
    if (engine::Input::touchCount() != 2) return;
    _multitouchStarted = true;
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    if (IsFinished(a) || IsFinished(b)) return;
    const float distance = engine::Vector2::Distance(a.position, b.position);
    // When either finger has just landed, the distance is a new starting point and not yet a zoom.
    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
        _prevPinchDistance = distance;
        return;
    }
    ApplyCameraZoomValue(ZoomPerPixel * (distance - _prevPinchDistance));
    _prevPinchDistance = distance;
}

void PlayerMove::ApplyCameraOrbit(engine::Vector2 movement) {
    if (!isRotationEnabled) return;
    engine::Transform* target = LookAtTarget();
    if (!target) return;
    // At 0.1 degrees per pixel this means more than 10 pixels within one frame. Smaller steps
    // still turn the camera but leave world taps allowed.
    if (movement.magnitude() > 1.0f) {
        _wasMoved = true;
        PlayerExactLook::canMakeOhterActions = false;
    }
    engine::Transform* t = transform();
    const engine::Vector3 pivot = target->position();
    const engine::Vector3 f = t->forward();
    engine::Vector3 flat(f.x, 0.0f, f.z);
    flat = flat.magnitude() > 1e-5f ? flat.normalized() : engine::Vector3::zero();
    // Minus the current downward pitch.
    const float a = engine::Vector3::SignedAngle(f, flat, t->right());
    // The step is cut so that the resulting pitch lands exactly on the limit. Looking down 50
    // degrees gives a = -50; a step of 15 would reach 65, so it becomes -50 + 60 = 10.
    if (movement.y - a > MaxDownPitch) {
        movement.y = a + MaxDownPitch;
    } else if (movement.y - a < -MaxUpPitch) {
        movement.y = a - MaxUpPitch;
    }
    t->RotateAround(pivot, engine::Vector3::up(), movement.x);
    // right() is read after the yaw, so the pitch turns about the camera's new side axis. Yaw
    // about world up does not change the pitch, so the limit worked out above still holds.
    t->RotateAround(pivot, t->right(), movement.y);
}

void PlayerMove::ApplyCameraZoomValue(float zoomValue) {
    // Changes of half a pixel or less are dropped as jitter.
    if (std::fabs(zoomValue) <= 0.05f || !isZoomEnabled) return;
    engine::Transform* target = LookAtTarget();
    if (!target) return;
    _wasMoved = true;
    PlayerExactLook::canMakeOhterActions = false;
    engine::Transform* t = transform();
    const engine::Vector3 pivot = target->position();
    const engine::Vector3 c = t->position();
    // A zoomValue of 3 in a frame of 0.02 s moves the camera 0.06 units along the line to the
    // target.
    const engine::Vector3 moved = c + (pivot - c).normalized() * (zoomValue * engine::Time::deltaTime());
    engine::Vector3 out = moved - pivot;
    // A pinch big enough to carry the camera through the target stops it at the near limit on
    // its own side instead of flipping it to the far side.
    if (engine::Vector3::Dot(out, c - pivot) <= 0.0f) out = (c - pivot) * 1e-3f;
    const float distance = engine::Mathf::Clamp(out.magnitude(), MinDistance, MaxDistance);
    t->SetPosition(pivot + out.normalized() * distance);
}

}  // namespace game
