/*
 * Drives the real camera from the virtual ones. ManualUpdate chooses the live camera, starts,
 * advances or ends a blend, has the cameras involved compute their states and hands the result to
 * Apply. Apply keeps that result in output_, which is the starting view of the next blend.
 */
#include "engine/vcam/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

VirtualCamera* CameraBrain::ActiveVirtualCamera() const { return live_.get(); }

bool CameraBrain::IsLive(const VirtualCamera* vcam) const {
    if (!vcam) return false;
    return vcam == live_.get() || (blending_ && vcam == blendFrom_.get());
}

bool CameraBrain::IsBlending() const { return blending_; }

float CameraBrain::blendProgress() const {
    if (!blending_ || blendLength_ <= 0) return 1.0f;
    return Mathf::Clamp01(blendElapsed_ / blendLength_);
}

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::All()) {
        if (!v->isActiveAndEnabled() || v->IsDestroyRequested()) continue;
        // Serials break ties: at equal priority 10, serial 3 beats serial 2.
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationSerial() > best->activationSerial())) {
            best = v;
        }
    }
    return best;
}

void CameraBrain::Apply(const CameraState& state) {
    output_ = state;
    hasOutput_ = true;
    Transform* t = transform();
    if (t->position() != state.position || t->rotation() != state.rotation)
        t->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* cam = OutputCamera()) cam->SetFieldOfView(state.fieldOfView);
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* incoming = ChooseLive();
    VirtualCamera* outgoing = live_.get();
    if (incoming != outgoing) {
        // Cuts instead of blending when nothing has been applied yet, no camera is left or the
        // duration is zero.
        if (incoming && hasOutput_ && blendDuration_ > 0) {
            // From the view on screen now: the old camera if it is still there and not itself mid
            // blend, otherwise a still of the current mix.
            blendFrom_ = blending_ ? nullptr : outgoing;
            blendFromState_ = output_;
            blending_ = true;
            blendElapsed_ = 0;
            // Copied, so changing the default duration does not disturb a blend already running.
            blendLength_ = blendDuration_;
        } else {
            blending_ = false;
            blendFrom_ = nullptr;
        }
        live_ = incoming;
        cameraActivatedEvent.Invoke(incoming, outgoing);
    } else if (blending_) {
        // The frame of the change stays at progress 0; with a 0.5 s blend and 0.1 s steps, the
        // next frame is at 0.2 before easing.
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendLength_) {
            blending_ = false;
            blendFrom_ = nullptr;
        }
    }

    VirtualCamera* live = live_.get();
    if (!live) {
        blending_ = false;
        return;
    }
    if (blending_) {
        // A source that is gone or disabled is skipped, so blendFromState_ keeps its last value
        // and the blend goes on from a still.
        if (VirtualCamera* from = blendFrom_.get(); from && from->isActiveAndEnabled()) {
            from->UpdateCameraState(dt);
            blendFromState_ = from->state();
        }
    }
    live->UpdateCameraState(dt);
    if (!blending_) {
        Apply(live->state());
        return;
    }
    const float t = Easing::Evaluate(blendEase_, blendProgress());
    Apply(CameraState::Lerp(blendFromState_, live->state(), t));
}

void CameraBrain::LateUpdate() { ManualUpdate(ignoreTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
