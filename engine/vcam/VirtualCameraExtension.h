#pragma once
// A component on a virtual camera's object that takes part in its pipeline: called after each stage
// with the state so far, which it may change (or it may act on the world, e.g. set the real camera's
// culling mask while its view is live).
#include "engine/core/Component.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class VirtualCamera;

class VirtualCameraExtension : public Component {
public:
    using Stage = CameraStage;
    // The virtual camera on the same object, or nullptr.
    VirtualCamera* virtualCamera() const;
    virtual void PostPipelineStageCallback(VirtualCamera* vcam, Stage stage, CameraState& state, float deltaTime) = 0;
};

}  // namespace engine
