#pragma once
// Fills the UI batch once per frame, before the renderer draws it over the 3D scene: every enabled
// root canvas is laid out and drawn in canvas order (Canvas.h). Added by the first canvas.
#include "engine/core/System.h"

namespace engine {

class UiRenderSystem : public System {
public:
    void PreRender() override;
    // Builds the batch now (PreRender does this each frame).
    static void BuildBatch();
};

}  // namespace engine
