/*
 * Stands in for a drawing backend by writing down what it is asked to draw. Between BeginFrame and
 * EndFrame the views and UI counts gather in one record, which EndFrame then publishes as the last
 * finished frame.
 */
#include "engine/render/null/NullRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

NullRenderer::NullRenderer(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    Screen::SetSize(width_, height_);
}

void NullRenderer::SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    Screen::SetSize(width_, height_);
}

void NullRenderer::BeginFrame() {
    Screen::SetSize(width_, height_);
    building_ = FrameRecord{};
}

// Names are copied as strings, so a record stays readable after its objects are gone. A null
// object or material gives an empty name, and items keep the order they came in.
void NullRenderer::DrawView(const ViewSetup& view, std::span<const DrawItem> items) {
    ViewRecord v{view.cameraName, view.viewport, view.target != nullptr, {}};
    v.items.reserve(items.size());
    for (const DrawItem& d : items) {
        v.items.push_back({d.kind, d.object ? d.object->name() : std::string(),
                           d.material ? d.material->name() : std::string(), d.queue});
    }
    building_.views.push_back(std::move(v));
}

void NullRenderer::DrawUi(const UiBatch& batch) {
    building_.uiCommands = batch.commands().size();
    building_.uiVertices = batch.vertices().size();
}

void NullRenderer::EndFrame() {
    last_ = std::move(building_);
    building_ = FrameRecord{};
    ++frames_;
}

bool NullRenderer::ReadFrame(ImageData&) { return false; }
bool NullRenderer::ReadRenderTexture(const RenderTexture&, ImageData&) { return false; }

}  // namespace engine
