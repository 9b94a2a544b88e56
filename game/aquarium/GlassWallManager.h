#pragma once
// On each glass wall: picks which tint variant runs. A wall along the tank's x axis (isXWall) runs
// V3 on a tank standing straight and V2 on a tank turned by 90 degrees; the other walls the reverse.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class SetupGlassCameraV2;
class SetupGlassCameraV3;

class GlassWallManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> planarReflection;
    bool isXWall = false;
    engine::Ref<game::SetupGlassCameraV2> setupGlassCameraV2;
    engine::Ref<game::SetupGlassCameraV3> setupGlassCameraV3;

    void Start() override;

    void UpdateWorkingReflection(bool isTurned90Degrees);
    // Both variants may act, and the wall shows.
    void EnableUseScript();
    // The reflection hidden, neither variant acts, and the wall hidden.
    void DisableUseScript();

private:
    void FindVariants();
};

}  // namespace game
