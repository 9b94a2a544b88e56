#pragma once
// A view the real camera can take: a pose (its own Transform, or following a target with an offset),
// an optional look-at target it turns to, a field of view and a priority. The camera brain makes the
// highest-priority live virtual camera drive the real camera.
//
// Each update runs the pipeline Body (position), Aim (rotation), Noise, Finalize; after every stage
// each enabled VirtualCameraExtension on the same object may adjust the state. The pose after Aim is
// written back to the virtual camera's Transform, so code that orbits it reads where it looks.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class CameraBrain;

class VirtualCamera : public Component {
public:
    using Stage = CameraStage;

    int priority() const { return priority_; }
    void SetPriority(int p) { priority_ = p; }
    Transform* lookAt() const;
    void SetLookAt(Transform* target);
    Transform* follow() const;
    void SetFollow(Transform* target);
    // World-space offset from the follow target.
    const Vector3& followOffset() const { return followOffset_; }
    void SetFollowOffset(const Vector3& o) { followOffset_ = o; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float deg) { fieldOfView_ = Mathf::Clamp(deg, 1.0f, 179.0f); }

    // The state of the last update.
    const CameraState& state() const { return state_; }
    // Runs the pipeline now (the brain calls this for the cameras it shows).
    void UpdateCameraState(float deltaTime);

    // Every enabled virtual camera on an active object, in the order they were enabled.
    static const std::vector<VirtualCamera*>& All();
    // Bumped each time it is enabled: among equal priorities the most recently enabled wins.
    uint64_t activationSerial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void RunExtensions(Stage stage, CameraState& state, float dt);

    int priority_ = 10;
    Ref<Transform> lookAt_;
    Ref<Transform> follow_;
    Vector3 followOffset_{};
    float fieldOfView_ = 60.0f;
    CameraState state_;
    uint64_t serial_ = 0;
};

}  // namespace engine
