#pragma once
// Orbit and zoom of the view around the tank, on the orbiting virtual camera. One finger drags the
// view around its look-at target (yaw about world up, pitch about the camera's right axis, the
// downward pitch kept between -5 and 60 degrees); two fingers pinch it closer or farther (0.3 to 2.0
// units from the target). It reacts only while its virtual camera is the live one and CanMove is set.
//
// A real drag or pinch blocks world taps (PlayerExactLook::canMakeOhterActions) until one frame after
// every finger has lifted. After EnableMove() fingers already on the screen move nothing until the
// screen has been free of touches for a frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/session/KeyBindings.h"

namespace engine {
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace game {

class PlayerMove : public engine::Component {
public:
    static constexpr float OrbitDegreesPerPixel = 0.1f;
    static constexpr float ZoomPerPixel = 0.1f;
    static constexpr float MaxDownPitch = 60.0f;
    static constexpr float MaxUpPitch = 5.0f;
    static constexpr float MinDistance = 0.3f;
    static constexpr float MaxDistance = 2.0f;

    // The camera may react to fingers. True at program start.
    static bool CanMove;
    // Set by EnableMove so fingers still down then do not move the camera.
    static bool _lockMovementTillNoInput;
    // Keyboard codes of the saved controls (engine::KeyCode values); W, S, A, D when zero at creation.
    static inline int& forwardMovmentCode = KeyBindings::forward;
    static inline int& backwardMovmentCode = KeyBindings::backward;
    static inline int& leftdMovmentCode = KeyBindings::left;
    static inline int& rightMovmentCode = KeyBindings::right;

    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::VirtualCamera> myVirtualCamera;
    bool isZoomEnabled = true;
    bool isRotationEnabled = true;

    static void EnableMove();

    void Awake() override;
    void Update() override;
    // Back to the pose the camera had when the component was created.
    void Reset();

    // Orbit by (yaw, pitch) degrees about the look-at target, within the pitch limits.
    void ApplyCameraOrbit(engine::Vector2 movement);
    // Closer (positive) or farther, by zoomValue × frame time, within the distance limits.
    void ApplyCameraZoomValue(float zoomValue);

    const engine::Vector3& initPosition() const { return _initPosition; }
    const engine::Quaternion& initRotation() const { return _initRotation; }

private:
    bool IsLiveView() const;
    engine::Transform* LookAtTarget() const;
    void UpdateOrbit();
    void UpdatePinch();

    engine::Vector2 _prevDragPosition;
    bool _multitouchStarted = false;
    float _prevPinchDistance = 0.0f;
    bool _wasMoved = false;
    engine::Vector3 _initPosition;
    engine::Quaternion _initRotation;
};

}  // namespace game
