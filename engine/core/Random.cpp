/*
 * Draws random numbers, directions and rotations, all derived from Unit, which yields a float from
 * 0 to 1 inclusive. Unit reads a replaceable source if one is set, otherwise a shared Mersenne
 * Twister; InitState reseeds that and drops the source.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

#include "engine/core/Statics.h"

namespace engine {
namespace {
std::mt19937 g_engine(5489u);
std::function<float()> g_source;
StaticReset g_reset([] {
    g_engine.seed(5489u);
    g_source = nullptr;
});

float Unit() {
    if (g_source) {
        float u = g_source();
        return u < 0 ? 0.f : (u > 1 ? 1.f : u);
    }
    // 24 random bits mapped onto 0..1 inclusive.
    uint32_t bits = g_engine() >> 8;
    // A float holds 24-bit integers exactly, so the largest draw gives exactly 1.
    return static_cast<float>(bits) / static_cast<float>(0xFFFFFF);
}
}  // namespace

float Random::value() { return Unit(); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Unit();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the difference of two ints can overflow int.
    int64_t span = static_cast<int64_t>(maxExclusive) - minInclusive;
    int64_t k = static_cast<int64_t>(std::floor(Unit() * static_cast<float>(span)));
    // Unit can return 1: for Range(0, 10) that gives k = 10, pulled back to 9.
    if (k >= span) k = span - 1;
    return static_cast<int>(minInclusive + k);
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.f, 1.f);
    float a = Range(0.f, 6.2831853f);
    // Rounding could push 1 - z * z just below zero, and sqrt would then give NaN.
    float r = std::sqrt(std::max(0.f, 1 - z * z));
    return Vector3(r * std::cos(a), r * std::sin(a), z);
}

// The cube root spreads points evenly by volume instead of crowding the centre.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

Vector2 Random::insideUnitCircle() {
    float a = Range(0.f, 6.2831853f);
    // The square root evens out area: a draw of 0.25 gives radius 0.5, which encloses a quarter of
    // the disc.
    float r = std::sqrt(Unit());
    return Vector2(r * std::cos(a), r * std::sin(a));
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

void Random::InitState(uint32_t seed) {
    g_engine.seed(seed);
    g_source = nullptr;
}
void Random::SetSource(std::function<float()> unit) { g_source = std::move(unit); }

}  // namespace engine
