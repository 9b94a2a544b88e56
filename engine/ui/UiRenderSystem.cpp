/*
 * Empties the current UI batch and refills it, laying out each canvas just before it is drawn into
 * the batch.
 */
#include "engine/ui/UiRenderSystem.h"

#include "engine/render/UiBatch.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRenderSystem::PreRender() { BuildBatch(); }

void UiRenderSystem::BuildBatch() {
    UiBatch& batch = UiBatch::Current();
    batch.Clear();
    for (Canvas* canvas : Canvas::DrawOrder()) {
        canvas->UpdateLayout();
        canvas->Draw(batch);
    }
}

}  // namespace engine
