/*
 * Turns linear progress into eased progress with one stateless formula per curve, so calls can
 * come in any order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Easing::Evaluate(Ease ease, float t) {
    // Outside 0..1 the formulas leave their end values: OutQuad at 1.2 would fall back to 0.96.
    t = Mathf::Clamp01(t);
    constexpr float kHalfPi = Mathf::PI * 0.5f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * Mathf::PI));
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            // Both halves give 0.5 at t = 0.5, so the curve has no jump.
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            // c3 = c1 + 1 makes the result 0 at t = 0; the peak is about 1.1 near t = 0.58.
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
