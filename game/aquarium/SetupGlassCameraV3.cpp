/*
 * Turns the angle value into a tint that is clear at both ends and full in the middle, with ramps
 * between.
 */
#include "game/aquarium/SetupGlassCameraV3.h"

#include <cmath>

namespace game {

SetupGlassCamera::Tint SetupGlassCameraV3::Evaluate(float v, float A) const {
    if (v >= 0.0f) {
        if (v <= 0.13f) return {0.0f, false};
        // At v = 0.13 the quotient is -1, giving alpha 0; at 0.45 it is 0, giving A.
        if (v <= 0.45f) return {A * (1.0f + (v / 0.45f - 1.0f) / 0.7111111f), true};
        if (v < 0.88f) return {A, true};
        if (v < 0.96f) return {A * (1.0f + (v / 0.88f - 1.0f) / -0.09090912f), true};
        return {0.0f, false};
    }
    const float a = std::fabs(v);
    if (a <= 0.13f) return {0.0f, false};
    if (a <= 0.45f) return {A * (1.0f + (a / 0.45f - 1.0f) / 0.7111111f), true};
    if (a < 0.88f) return {A, true};
    if (a < 0.97f) return {A * (1.0f + (a / 0.88f - 1.0f) / -0.10227275f), true};
    return {0.0f, false};
}

}  // namespace game
