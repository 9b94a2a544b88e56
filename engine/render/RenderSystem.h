#pragma once
// The rendering facility in the frame loop: in the Render phase it draws every enabled camera (those
// with a target texture first, then by depth), each with the enabled MeshRenderers and particle
// systems on its culling mask that pass its frustum test, then the UI batch, then presents.
// Register it once: Runtime::Get().AddSystem<RenderSystem>(backend) — a null backend when none given.
#include <memory>

#include "engine/core/System.h"
#include "engine/render/Renderer.h"

namespace engine {

struct RenderStats {
    int cameras = 0;
    int drawn = 0;   // draw items handed to the backend this frame
    int culled = 0;  // renderers outside a camera's frustum
    // Draw items that also go into a shadow map this frame (views with shadows only).
    int shadowCasters = 0;
    int frames = 0;
};

class RenderSystem : public System {
public:
    static constexpr int kOrder = 1000;

    explicit RenderSystem(std::unique_ptr<Renderer> backend = nullptr);
    ~RenderSystem() override;

    Renderer& renderer() { return *backend_; }
    const RenderStats& stats() const { return stats_; }

    int Order() const override { return kOrder; }
    void Render() override;

    // Builds the ordered draw list of one camera (used by Render; public for tools and tests).
    static void CollectDraws(const Camera& camera, std::vector<DrawItem>& out, RenderStats* stats = nullptr);
    static ViewSetup MakeView(const Camera& camera);

private:
    std::unique_ptr<Renderer> backend_;
    RenderStats stats_;
    std::vector<DrawItem> items_;
};

}  // namespace engine
