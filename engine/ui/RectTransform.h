#pragma once
// The rectangle of an interface element, beside its object's Transform. The rectangle is placed in
// the parent's rectangle by anchors (fractions of the parent's size), a pivot (the fraction of its own
// size that sits at its position), an anchored position (pivot offset from the anchor reference
// point) and a size delta (size minus the anchors' span). All in the parent's local units: canvas
// units, which for a screen overlay are reference pixels scaled to the real screen.
//
// The Transform stays the authority for the 3D pose: the rectangle writes the Transform's local x and
// y whenever it is synced (before drawing, hit tests and GetWorldCorners), and if someone moved the
// Transform meanwhile (a tween, SetPosition) the anchored position is read back from it first, so
// both ways of moving an element agree. Rotation, scale and local z are left alone.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v) { anchorMin_ = v; }
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v) { anchorMax_ = v; }
    void SetAnchors(const Vector2& min, const Vector2& max) { anchorMin_ = min; anchorMax_ = max; }
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& v) { pivot_ = v; }
    // Reads the Transform back first if it was moved since the last sync.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }
    // Corner offsets from the anchors (lower-left and upper-right), another view of position + size.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // Anchors at the parent's corners with the given insets from its edges (all 0: fill the parent).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in this element's local space (origin at the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Keeps the anchors and sets the size along an axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the element `inset` from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local space and in world space, counter-clockwise from bottom-left: bottom-left,
    // top-left, top-right, bottom-right. For a screen overlay canvas, world space is screen pixels.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned bounds of the world corners, in x and y (screen pixels for an overlay).
    Rect WorldRect() const;
    // True when a screen point lies inside the projected rectangle (overlay: screen pixels; world
    // space: through the canvas's camera).
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // The nearest RectTransform above, or nullptr for a root element.
    RectTransform* parentRectTransform() const;
    // The root canvas this element belongs to, or nullptr.
    Canvas* canvas() const;

    // Writes the Transform's local position from the rectangle (reading back a moved Transform
    // first). Parents are not synced: call top-down, or SyncChain.
    void SyncTransform();
    // Syncs every rectangle from the root down to this one.
    void SyncChain();

private:
    Vector2 AnchorReference() const;
    void ReadBackTransform();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    bool synced_ = false;
    uint32_t syncedVersion_ = 0;
    // What the last sync wrote, so a read-back uses the same reference it was written against.
    Vector2 syncedReference_{};
};

// The element's RectTransform, added on first use.
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace engine
