/*
 * Computes a rectangle from anchors, pivot and size delta, and keeps it in step with the object's
 * Transform. Sizes are derived on demand by recursing up the parents, while positions are stored
 * and written to the Transform by SyncTransform. A version number recorded at each sync reveals
 * outside moves, which are read back before the stored position is used or replaced. Corner and
 * hit queries sync the chain first, so they see pending changes.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Point inside a convex quad given in either winding.
bool InsideQuad(const std::array<Vector2, 4>& q, const Vector2& p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2& a = q[i];
        const Vector2& b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line takes no side, so it neither rejects the point nor sets the
        // sign.
        if (cross == 0.0f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    // If every cross product was zero, the quad has collapsed and contains nothing.
    return sign != 0;
}
}  // namespace

RectTransform* EnsureRectTransform(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

// Only the immediate parent counts. With a plain object in between this is null, and the element
// is treated as a root.
RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

// Nothing is cached, so a parent's resize shows at once, at the cost of a walk up the chain per
// call. In a parent 800 wide, anchors 0 to 1 with a delta of -20 give 780, and pivot 0.5 puts the
// left edge at -390.
Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (const RectTransform* parent = parentRectTransform()) {
        const Vector2 ps = parent->rect().size();
        size = size + Vector2::Scale(anchorMax_ - anchorMin_, ps);
    } else if (const Canvas* c = gameObject()->GetComponent<Canvas>();
               c && c->renderMode() == RenderMode::ScreenSpaceOverlay && c->isRootCanvas()) {
        size = c->overlaySize();  // the screen, whether or not the canvas was fitted yet this frame
    }
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRectTransform();
    if (!parent) return {};
    const Rect pr = parent->rect();
    const Vector2 amin = pr.min() + Vector2::Scale(anchorMin_, pr.size());
    const Vector2 amax = pr.min() + Vector2::Scale(anchorMax_, pr.size());
    // The pivot picks a point within the anchors' span. In a parent spanning -400 to 400, anchors
    // 0 and 0.5 span -400 to 0, and pivot 0.5 gives -200.
    return amin + Vector2::Scale(amax - amin, pivot_);
}

void RectTransform::ReadBackTransform() {
    // Before the first sync the Transform holds nothing written from this rectangle, so there is
    // nothing to read back.
    if (!synced_ || transform()->version() == syncedVersion_) return;
    if (!parentRectTransform()) return;  // roots keep their Transform as it is
    const Vector3 lp = transform()->localPosition();
    // Uses the reference of the last write, since the parent may have been resized since. Written
    // as -200 + 30 = -170 and then moved to -150, the element reads back as 50.
    anchoredPosition_ = Vector2(lp.x, lp.y) - syncedReference_;
    syncedVersion_ = transform()->version();
}

Vector2 RectTransform::anchoredPosition() const {
    const_cast<RectTransform*>(this)->ReadBackTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    ReadBackTransform();  // so a later read-back does not overwrite this value
    anchoredPosition_ = v;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}

// Moves the lower-left corner and keeps the upper-right fixed. With size 100, pivot 0.5 and
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so the other
// corner stays at 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2(1, 1) - pivot_));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    // Here the lower-left corner stays put, so the position moves by the pivot's share of the
    // growth.
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, pivot_));
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // With full-span anchors, the size delta shrinks by the insets and the position shifts by half
    // the difference (scaled by the pivot).
    sizeDelta_ = Vector2(-(left + right), -(bottom + top));
    // Left 10 and right 30 with pivot 0.5 give a delta of -40 and a position of 5 - 15 = -10.
    SetAnchoredPosition(Vector2(left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    float parentSize = 0;
    if (const RectTransform* parent = parentRectTransform()) parentSize = parent->rect().size()[i];
    // In a parent of 800 with anchors half a parent apart, a size of 300 needs a delta of 300 -
    // 400 = -100. Without a parent the delta is the size itself.
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    Vector2 pos = anchoredPosition();
    // Positions count inwards from the edge, which is negative from the top or right: inset 10,
    // size 40 and pivot 0.5 give -30 there and 30 from the left or bottom.
    pos[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchoredPosition(pos);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Must precede the matrix read, or the corners would reflect the positions of the previous
    // sync. This const query therefore writes to Transforms.
    const_cast<RectTransform*>(this)->SyncChain();
    auto corners = GetLocalCorners();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    auto c = GetWorldCorners();
    std::copy(c.begin(), c.end(), corners);
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    // All four corners are compared because rotation can make any of them the extreme one.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Canvas* c = canvas();
    auto corners = GetWorldCorners();
    std::array<Vector2, 4> screen;
    for (int i = 0; i < 4; ++i) {
        Vector3 s;
        if (c) {
            // If one corner cannot be projected there is no complete quad to test, so the point
            // counts as a miss.
            if (!c->WorldToScreen(corners[i], s)) return false;
        } else {
            s = corners[i];
        }
        screen[i] = Vector2(s.x, s.y);
    }
    return InsideQuad(screen, screenPoint);
}

void RectTransform::SyncTransform() {
    Transform* t = transform();
    RectTransform* parent = parentRectTransform();
    if (!parent) {
        // A root element: an overlay canvas places it over the screen; otherwise its Transform is
        // placed by whoever owns it (a world-space canvas in the room).
        if (auto* c = gameObject()->GetComponent<Canvas>()) c->FitToScreen();
        synced_ = true;
        syncedVersion_ = t->version();
        return;
    }
    // Has to run before the write below, which would otherwise discard a move made directly on the
    // Transform.
    ReadBackTransform();
    const Vector2 reference = AnchorReference();
    const Vector3 lp = t->localPosition();
    const Vector3 want(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, lp.z);
    // Skips the write when nothing changed, leaving the Transform untouched.
    if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition(want);
    synced_ = true;
    // Taken after the write, so the rectangle's own change is not mistaken for an outside move
    // next time.
    syncedVersion_ = t->version();
    syncedReference_ = reference;
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        // The chain ends at the first ancestor without a RectTransform, matching what
        // parentRectTransform treats as a root.
        if (!rt) break;
        chain.push_back(rt);
    }
    // Collected from this element upwards and synced in reverse, so a root canvas is fitted before
    // anything below it is placed.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncTransform();
}

}  // namespace engine
