#pragma once
// On the real camera: each LateUpdate picks the live virtual camera - the highest priority among
// those enabled on active objects, the most recently enabled on a tie - updates it and puts its pose
// and field of view on this object's Transform and Camera. When the live camera changes, the view
// blends from the old one (which keeps updating while it exists) to the new one over
// defaultBlendDuration with an ease in and out; a change during a blend starts from the current mix.
// With no virtual camera the real camera is left where it is.
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
public:
    Camera* OutputCamera() const;
    VirtualCamera* ActiveVirtualCamera() const;
    // The active one, or the one being blended away from.
    bool IsLive(const VirtualCamera* vcam) const;
    bool IsBlending() const;
    // 0..1 through the current blend (1 when not blending).
    float blendProgress() const;

    float defaultBlendDuration() const { return blendDuration_; }
    void SetDefaultBlendDuration(float s) { blendDuration_ = s > 0 ? s : 0; }
    Ease blendEase() const { return blendEase_; }
    void SetBlendEase(Ease e) { blendEase_ = e; }
    // Blend in real time instead of game time.
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool v) { ignoreTimeScale_ = v; }

    // The state last put on the camera.
    const CameraState& currentState() const { return output_; }
    // Called with (incoming, outgoing) when the live camera changes.
    Action<VirtualCamera*, VirtualCamera*> cameraActivatedEvent;

    // One update with the given time step (LateUpdate calls it with frame time).
    void ManualUpdate(float deltaTime);
    void LateUpdate() override;

private:
    VirtualCamera* ChooseLive() const;
    void Apply(const CameraState& state);

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> blendFrom_;
    CameraState blendFromState_;
    bool blending_ = false;
    float blendElapsed_ = 0;
    float blendLength_ = 0;
    float blendDuration_ = 0.5f;
    Ease blendEase_ = Ease::InOutSine;
    bool ignoreTimeScale_ = false;
    bool hasOutput_ = false;
    CameraState output_;
};

}  // namespace engine
