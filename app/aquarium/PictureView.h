#pragma once
// A held view for pictures of the game (--view, --view-fish): just before each frame is drawn, the
// main camera is put at a fixed point, or beside the first fish of a species, whatever the camera
// rig did that frame. The player's controls still run; only the drawn view is held.
#include <string>

#include "engine/core/System.h"
#include "engine/math/Vector3.h"

namespace app {

class PictureView : public engine::System {
public:
    // A fixed eye and the point it looks at.
    PictureView(const engine::Vector3& from, const engine::Vector3& at);
    // Beside the first living fish whose species name is `species` (the content's name, e.g.
    // "Guppy"), looking at its flank; the view is framed to the fish's length.
    explicit PictureView(std::string species);

    void PreRender() override;
    // After the camera rigs (LateUpdate) and before the renderer.
    int Order() const override { return 900; }

private:
    engine::Vector3 from_, at_;
    std::string species_;
    bool warned_ = false;
};

}  // namespace app
