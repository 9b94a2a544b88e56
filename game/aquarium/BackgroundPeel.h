#pragma once
// The short cut-away shown when a background panel is peeled: a copy of the panel's picture in
// horizontal strips, and a cutting plane (BackgroundSlice) that sweeps from the top edge to the
// bottom in Duration seconds; each strip it has passed curls away from the wall and fades. The
// effect destroys itself when the last strip has faded.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}

namespace game {

class BackgroundSlice;

class BackgroundPeel : public engine::Component {
public:
    static constexpr int Strips = 8;
    static constexpr float Duration = 0.5f;  // the sweep
    static constexpr float CurlTime = 0.35f;  // one strip, from cut to gone

    // A peel of `picture` (an object with a MeshRenderer drawing a unit square facing -z, sized by
    // its scale). Null when it has nothing to draw.
    static BackgroundPeel* Spawn(engine::GameObject* picture);

    void Update() override;

    BackgroundSlice* Slice() const { return slice_.get(); }
    // How far each strip has curled away (0 on the wall .. 1 gone).
    const std::vector<float>& StripProgress() const { return progress_; }

private:
    struct Strip {
        engine::Ref<engine::Transform> hinge;
        engine::MaterialPtr material;
    };
    std::vector<Strip> strips_;
    std::vector<float> progress_;
    engine::Ref<BackgroundSlice> slice_;
    float height_ = 1.0f;
    float time_ = 0.0f;
};

}  // namespace game
