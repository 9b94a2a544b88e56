#pragma once
// Bubbles rising over a screen's picture: `count` bubble images, children of this object, drift up
// at their own speeds with a gentle wobble and start again at the bottom when they leave the top.
// Real time, so they rise while the game is paused or loading.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class RisingBubbles : public engine::Component {
public:
    // Adds the bubbles under `parent` (a stretched rectangle) and the component driving them.
    static RisingBubbles* Add(engine::Transform* parent, int count);

    void Update() override;

private:
    struct Bubble {
        engine::Ref<engine::Image> image;
        float x = 0, y = 0, speed = 0, phase = 0, size = 0;
    };
    std::vector<Bubble> bubbles_;
    float time_ = 0;
};

}  // namespace game
