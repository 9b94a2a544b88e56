#pragma once
// The tint variant that clears the wall while the view crosses the wall's marker at about a right
// angle (0.45 < v < 0.85 and -0.86 < v < -0.5: alpha 0, no reflection) and shows the full tint
// near v = 0 and |v| = 1, with ramps between.
#include "game/aquarium/SetupGlassCamera.h"

namespace game {

class SetupGlassCameraV2 : public SetupGlassCamera {
public:
    Tint Evaluate(float v, float A) const override;
};

}  // namespace game
