/*
 * Keeps three ints and combines them with exact integer arithmetic, so repeated additions gather
 * no rounding error as floats would. Float positions enter through an explicitly named rounding
 * and leave through the implicit conversion to Vector3. Sums, differences and scaled values must
 * fit in an int, since nothing here checks for overflow.
 */
#pragma once
// Three ints: grid cells in space.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    // Lets a cell be handed to code that takes a Vector3. Components beyond 16777216 in size may
    // lose their lowest bits in the float.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // Index 0 is x and 1 is y; any other value gives z, without a range check.
    constexpr int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    // The int sum limits the usable range: three components of 26754 still fit, three of 26755
    // overflow. magnitude calls this first, so the same limit applies there.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    // Halves to even, like every rounding in the game.
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    // Together with Max this turns two opposite corners into an ordered box: (4, 0, 7) and (1, 2,
    // 9) give a minimum of (1, 0, 7) and a maximum of (4, 2, 9).
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    constexpr Vector3Int& operator+=(const Vector3Int& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3Int& operator-=(const Vector3Int& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3Int& operator*=(int s) { x *= s; y *= s; z *= s; return *this; }
};

constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3Int operator*(const Vector3Int& a, int s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3Int operator*(int s, const Vector3Int& a) { return {a.x * s, a.y * s, a.z * s}; }
// Exact comparison, unlike Vector3, whose == allows a small distance. Converting both sides to
// Vector3 first would therefore change the test.
constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }

}  // namespace engine
