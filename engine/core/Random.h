#pragma once
// The game's random source. Range(float,float) includes both ends; Range(int,int) excludes the
// upper one. Injectable: a test can seed it or script every draw.
#include <cstdint>
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static float value();  // 0..1, both included
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

    static void InitState(uint32_t seed);
    // Every draw then comes from `unit` (values in 0..1, both included). Pass nullptr to go back.
    static void SetSource(std::function<float()> unit);
};

}  // namespace engine
