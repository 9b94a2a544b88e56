#pragma once
// The game scene's glass cleaning: the camera trip and its travelling view, the sponge on the pane
// with its scrub loop, the glints of a pane wiped clean, wired to the shared cleaning assets.
namespace engine {
class Camera;
}

namespace game {

class GlassCleaningBuilder {
public:
    static void Build(engine::Camera* mainCamera);
};

}  // namespace game
