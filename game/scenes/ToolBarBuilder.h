#pragma once
// Builds the HUD's tool bar (a column of round tool buttons on the left edge, with the soil choice
// beside it), the held tool's tip plate (its icon and how to use it, above the counters), the
// secondary-button put-away of the held tool, the salt bag that rides with the camera, and the
// camera tool.
namespace engine {
class Transform;
}

namespace game {

class ToolBar;

class ToolBarBuilder {
public:
    // Button size and spacing in reference pixels.
    static constexpr float ButtonSize = 96.0f;
    static constexpr float ButtonSpacing = 106.0f;

    // `hud`: the HUD canvas.
    static ToolBar* Build(engine::Transform* hud);
};

}  // namespace game
