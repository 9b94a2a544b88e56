#pragma once
// The pose and lens a virtual camera asks for, passed along its pipeline stages and blended by the
// brain onto the real camera.
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Pipeline stages, in the order they run: Body places the camera, Aim turns it, Noise shakes it,
// Finalize is the last word before the brain takes the state.
enum class CameraStage { Body, Aim, Noise, Finalize };

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;
    bool hasLookAt = false;
    Vector3 referenceLookAt;  // world point aimed at, when hasLookAt

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        t = Mathf::Clamp01(t);
        CameraState s;
        s.position = Vector3::Lerp(a.position, b.position, t);
        s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
        s.fieldOfView = Mathf::Lerp(a.fieldOfView, b.fieldOfView, t);
        s.hasLookAt = b.hasLookAt;
        s.referenceLookAt = b.referenceLookAt;
        return s;
    }
};

}  // namespace engine
