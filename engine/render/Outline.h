#pragma once
// An outline around an object's meshes (and its children's): a solid colour rim `width` pixels wide,
// drawn as an inverted hull. At most one outline shows at a time: the one enabled most recently that
// is still enabled (placement outlines the copy being placed, inspection the inspected item).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Outline : public Component {
public:
    // The outline the renderer draws, or nullptr.
    static Outline* shown();

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float width() const { return width_; }
    void SetWidth(float pixels) { width_ = pixels < 0 ? 0 : pixels; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_{1.0f, 0.85f, 0.25f, 1};
    float width_ = 4.0f;
};

}  // namespace engine
