#pragma once
// The OpenGL 3.3 core backend. Each frame draws into an off-screen multisampled target the size of
// the window's drawable area, resolves it and copies it to the window; the resolved picture stays
// readable (screenshots) until the next frame. Cameras with a RenderTexture draw into its own target.
#include <memory>
#include <unordered_set>

#include "engine/render/Renderer.h"

namespace engine {

class Window;

namespace gl {
class Program;
struct Target;
}  // namespace gl

class GlRenderer : public Renderer {
public:
    // The window's context must be current. Check ok(): false if a built-in shader did not build.
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;

    bool ok() const { return ok_; }
    const char* name() const override { return "gl"; }
    bool drawsPixels() const override { return true; }
    void BeginFrame() override;
    void DrawView(const ViewSetup& view, std::span<const DrawItem> items) override;
    void DrawUi(const UiBatch& batch) override;
    void EndFrame() override;
    bool ReadFrame(ImageData& out) override;
    bool ReadRenderTexture(const RenderTexture& texture, ImageData& out) override;

    // Multisample count of the screen target (0 when the driver offers none).
    int samples() const { return samples_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Window& window_;
    bool ok_ = false;
    int samples_ = 0;
    bool frameReady_ = false;
};

}  // namespace engine
