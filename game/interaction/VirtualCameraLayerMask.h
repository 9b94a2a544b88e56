#pragma once
// Per-view culling: while its virtual camera is live in the brain, every pipeline stage sets the
// real camera's culling mask to `layers`, so each view decides which layers are drawn.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/vcam/VirtualCameraExtension.h"

namespace engine {
class CameraBrain;
}

namespace game {

class VirtualCameraLayerMask : public engine::VirtualCameraExtension {
public:
    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::VirtualCamera> myVirtualCamera;
    uint32_t layers = 0xFFFFFFFFu;

    void Awake() override;
    void PostPipelineStageCallback(engine::VirtualCamera* vcam, Stage stage, engine::CameraState& state,
                                   float deltaTime) override;
};

}  // namespace game
