#pragma once
// The inspector's condition panels, built into the blocks the inspector window gives them: the
// fish page (hunger, temperature, plants, decorations, company, growth rate), the plant page
// (temperature and its note), the stage page (stage name, bar, percentage, time to the next stage,
// the skip button) and the needs panel beside the window.
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class InspectorGuiManager;

class InspectorPanelsBuilder {
public:
    static constexpr float RowHeight = 43.0f;
    static constexpr int FishRows = 6;
    // `width` is the width of the window's content column.
    static void BuildFishPage(engine::Transform* block, float width, InspectorGuiManager* manager);
    static void BuildPlantPage(engine::Transform* block, float width, InspectorGuiManager* manager);
    static constexpr float PlantPageHeight = RowHeight + 40.0f;
    static void BuildStagePage(engine::Transform* block, float width, InspectorGuiManager* manager);
    static constexpr float StagePageHeight = 128.0f;
    // The needs panel, to the left of `window` (and with it when it slides in); it becomes the
    // manager's side panel.
    static void BuildNeedsPanel(engine::RectTransform* window, InspectorGuiManager* manager);
};

}  // namespace game
