#pragma once
// The backend for --headless and tests: no GPU and no window, a virtual screen (1280x720 unless
// given). It draws nothing but records what each frame asked for, so tests can check culling, draw
// order and the UI batch.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct ItemRecord {
        DrawKind kind;
        std::string object;    // the object's name
        std::string material;  // empty for outlines and shadows
        int queue;
    };
    struct ViewRecord {
        std::string camera;
        Rect viewport;
        bool toTexture;
        std::vector<ItemRecord> items;
    };
    struct FrameRecord {
        std::vector<ViewRecord> views;
        size_t uiCommands = 0;
        size_t uiVertices = 0;
    };

    explicit NullRenderer(int width = 1280, int height = 720);

    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void BeginFrame() override;
    void DrawView(const ViewSetup& view, std::span<const DrawItem> items) override;
    void DrawUi(const UiBatch& batch) override;
    void EndFrame() override;
    bool ReadFrame(ImageData& out) override;
    bool ReadRenderTexture(const RenderTexture& texture, ImageData& out) override;

    // Changes the virtual screen (as a window resize would).
    void SetSize(int width, int height);
    const FrameRecord& lastFrame() const { return last_; }
    int framesRendered() const { return frames_; }

private:
    int width_;
    int height_;
    FrameRecord building_;
    FrameRecord last_;
    int frames_ = 0;
};

}  // namespace engine
