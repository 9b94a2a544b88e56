#pragma once
// A rendering backend: GlRenderer (OpenGL 3.3 core, a real window) or NullRenderer (no GPU, a virtual
// screen; same scene objects, nothing drawn). RenderSystem drives it once per frame:
//   BeginFrame -> DrawView per camera (texture targets first, then by depth) -> DrawUi -> EndFrame.
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/UiBatch.h"

namespace engine {

class RenderTexture;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    // False for the null backend: nothing can be read back.
    virtual bool drawsPixels() const = 0;

    // Brings Screen's size up to date (window resized) and starts the frame.
    virtual void BeginFrame() = 0;
    virtual void DrawView(const ViewSetup& view, std::span<const DrawItem> items) = 0;
    // The 2D layer over everything drawn to the screen this frame.
    virtual void DrawUi(const UiBatch& batch) = 0;
    // Finishes and presents the frame.
    virtual void EndFrame() = 0;

    // The last finished frame, rows bottom first. False if there is none.
    virtual bool ReadFrame(ImageData& out) = 0;
    virtual bool ReadRenderTexture(const RenderTexture& texture, ImageData& out) = 0;

    // The backend of the running RenderSystem (nullptr without one).
    static Renderer* Current();
    static void SetCurrent(Renderer* r);
};

}  // namespace engine
