#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; OutBack overshoots a little).
namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InSine, OutSine, InOutSine,
    InCubic, OutCubic, InOutCubic,
    OutBack,
};

class Easing {
public:
    // t is clamped to 0..1 first.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
