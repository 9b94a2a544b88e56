#pragma once
// 2D rectangle from its corner (x, y) with width and height; with the screen's origin at the bottom
// left, (x, y) is the bottom-left corner. Contains and Overlaps include the min edges and exclude the
// max edges, so tiled rects never both claim a point.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Moving one edge keeps the opposite edge where it is.
    constexpr void SetXMin(float v) { float mx = xMax(); x = v; width = mx - x; }
    constexpr void SetYMin(float v) { float my = yMax(); y = v; height = my - y; }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void SetSize(const Vector2& s) { width = s.x; height = s.y; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // allowInverse: a rect with negative width or height counts as its mirrored, positive one.
    constexpr bool Contains(const Vector2& p, bool allowInverse) const {
        return allowInverse ? Normalised().Contains(p) : Contains(p);
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
        return allowInverse ? Normalised().Overlaps(o.Normalised()) : Overlaps(o);
    }

    // (0,0) is the min corner and (1,1) the max corner; results are clamped to the rect.
    constexpr Vector2 NormalizedToPoint(const Vector2& n) const {
        return {Mathf::Lerp(x, xMax(), n.x), Mathf::Lerp(y, yMax(), n.y)};
    }
    constexpr Vector2 PointToNormalized(const Vector2& p) const {
        return {Mathf::InverseLerp(x, xMax(), p.x), Mathf::InverseLerp(y, yMax(), p.y)};
    }

    // The same area with non-negative width and height.
    constexpr Rect Normalised() const {
        Rect r = *this;
        if (r.width < 0.0f) { r.x += r.width; r.width = -r.width; }
        if (r.height < 0.0f) { r.y += r.height; r.height = -r.height; }
        return r;
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
