#pragma once
// The mirrored tint variant: clear (alpha 0, no reflection) while the view looks along the wall's
// marker (|v| <= 0.13) or straight against it (v >= 0.96, v <= -0.97), the full tint for
// 0.45 < v < 0.88 and -0.88 < v < -0.45, with ramps between.
#include "game/aquarium/SetupGlassCamera.h"

namespace game {

class SetupGlassCameraV3 : public SetupGlassCamera {
public:
    Tint Evaluate(float v, float A) const override;
};

}  // namespace game
