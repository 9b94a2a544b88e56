/*
 * Implements the longer scalar helpers: a damped spring step, repeatable gradient noise and
 * power-of-two rounding. The spring keeps its state in the caller's velocity variable, which must
 * be passed back on the next step. The noise reads a shuffle table that is built on first use and
 * constant afterwards.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>
#include <utility>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written as a negation so that a NaN time step also returns here.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // ~exp(-x)
    const float goal = target;
    // Limiting the distance to maxSpeed * smoothTime limits the speed; the target is then moved to
    // match, which is why goal keeps the real one.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        currentVelocity = 0.0f;
    }
    return output;
}

namespace {

// A fixed shuffle of 0..255, made once with a small LCG so the noise is the same on every run and machine.
std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        std::swap(p[i], p[j]);
    }
    // The table is stored twice so that a hashed byte plus a cell index plus 1, at most 511, needs
    // no wrapping.
    std::array<uint8_t, 512> out{};
    for (int i = 0; i < 512; ++i) out[i] = p[i & 255];
    return out;
}

const std::array<uint8_t, 512>& Permutation() {
    static const std::array<uint8_t, 512> perm = MakePermutation();
    return perm;
}

// Eight unit gradients around the circle.
float Grad(uint8_t hash, float x, float y) {
    constexpr float d = 0.70710678f;
    switch (hash & 7) {
        case 0: return x;
        case 1: return -x;
        case 2: return y;
        case 3: return -y;
        case 4: return d * (x + y);
        case 5: return d * (x - y);
        case 6: return d * (-x + y);
        default: return d * (-x - y);
    }
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

// At whole coordinates both offsets are 0, so the gradient terms vanish and the result is 0.5.
float Mathf::PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    // Wrap the lattice cell into 0..255 (also for negatives and huge inputs).
    const int xi = static_cast<int>(std::fmod(fx, 256.0f) + 256.0f) & 255;
    const int yi = static_cast<int>(std::fmod(fy, 256.0f) + 256.0f) & 255;
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const uint8_t ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float n0 = LerpUnclamped(Grad(aa, dx, dy), Grad(ba, dx - 1.0f, dy), u);
    const float n1 = LerpUnclamped(Grad(ab, dx, dy - 1.0f), Grad(bb, dx - 1.0f, dy - 1.0f), u);
    const float n = LerpUnclamped(n0, n1, v);  // within about +-0.71 for unit gradients
    return Clamp01(0.5f + n * 0.70710678f);
}

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    // The shifts copy the highest set bit into every lower one: 5 becomes 4, then 7, and the
    // result is 8. Subtracting 1 first keeps 8 at 8.
    unsigned u = static_cast<unsigned>(v - 1);
    u |= u >> 1; u |= u >> 2; u |= u >> 4; u |= u >> 8; u |= u >> 16;
    // Above 2^30 the next power does not fit an int, so INT_MAX stands for it.
    return u >= 0x7FFFFFFFu ? INT_MAX : static_cast<int>(u + 1);
}

int Mathf::ClosestPowerOfTwo(int v) {
    if (v <= 1) return 1;
    int next = NextPowerOfTwo(v);
    if (next == INT_MAX) return 1 << 30;
    int prev = next >> 1;
    // A tie goes to the lower power: 6 is 2 away from both 8 and 4 and gives 4.
    return (next - v) < (v - prev) ? next : prev;
}

}  // namespace engine
