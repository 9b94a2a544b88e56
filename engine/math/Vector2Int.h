/*
 * Stores a pair of ints and does exact integer arithmetic on it, usable in constant expressions
 * apart from the square root and the float-to-int roundings. Values come in from Vector2 through
 * the three named roundings, so a caller has to choose one, and go back through an implicit
 * conversion. Static helpers and free operators return new pairs, while the compound operators
 * change the left side.
 */
#pragma once
// Two ints: grid cells, pixel sizes.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Implicit, so a cell can be passed where a Vector2 is expected. A float holds whole numbers
    // exactly up to 16777216; larger components may be rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // There is no range check: 0 selects x and any other index selects y.
    constexpr int operator[](int i) const { return i == 0 ? x : y; }
    constexpr int& operator[](int i) { return i == 0 ? x : y; }

    // Computed in int, so the sum must stay below 2^31: (32767, 32767) gives 2147352578 and fits,
    // (32768, 32768) does not.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    // Halves to even, like every rounding in the game.
    static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    // Works per axis, so the result can differ from both inputs: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }

    constexpr Vector2Int& operator+=(const Vector2Int& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2Int& operator-=(const Vector2Int& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2Int& operator*=(int s) { x *= s; y *= s; return *this; }
};

constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
constexpr Vector2Int operator*(const Vector2Int& a, int s) { return {a.x * s, a.y * s}; }
constexpr Vector2Int operator*(int s, const Vector2Int& a) { return {a.x * s, a.y * s}; }
constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b) { return !(a == b); }

}  // namespace engine
