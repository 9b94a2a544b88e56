/*
 * Puts this view's `layers` on the brain's output camera when a pipeline callback comes for a
 * virtual camera that is live; with no brain or output camera, the mask stays as it was.
 */
#include "game/interaction/VirtualCameraLayerMask.h"

#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace game {

void VirtualCameraLayerMask::Awake() {
    if (!myVirtualCamera) myVirtualCamera = virtualCamera();
}

void VirtualCameraLayerMask::PostPipelineStageCallback(engine::VirtualCamera* vcam, Stage /*stage*/,
                                                       engine::CameraState& /*state*/, float /*deltaTime*/) {
    if (!brain || !brain->IsLive(vcam)) return;
    if (engine::Camera* output = brain->OutputCamera()) output->SetCullingMask(layers);
}

}  // namespace game
