/*
 * Turns the angle value into a tint through separate bands for each sign, whose ramps meet the
 * flat parts.
 */
#include "game/aquarium/SetupGlassCameraV2.h"

#include <cmath>

namespace game {

SetupGlassCamera::Tint SetupGlassCameraV2::Evaluate(float v, float A) const {
    if (v >= 0.0f) {
        if (v <= 0.13f) return {A, true};
        // At v = 0.13 the bracket is 0.711, giving A; at 0.45 it is 0, with the reflection still
        // on.
        if (v <= 0.45f) return {A * (1.0f - v / 0.45f) / 0.7111111f, true};
        if (v < 0.85f) return {0.0f, false};
        if (v < 0.96f) return {A * (v / 0.85f - 1.0f) / 0.1294117f, true};
        return {A, true};
    }
    const float a = std::fabs(v);
    if (a <= 0.13f) return {A, true};
    if (a <= 0.5f) return {A * (1.0f - 2.0f * a) / 0.74f, true};
    if (a < 0.86f) return {0.0f, false};
    if (a < 0.97f) return {A * (a / 0.86f - 1.0f) / 0.12790704f, true};
    return {A, true};
}

}  // namespace game
