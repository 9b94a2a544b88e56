/*
 * Turns a sprite, or no sprite at all, into quads over the graphic's rectangle. PopulateMesh
 * chooses the path: a bordered sliced image goes to AddSliced for up to nine quads, a filled one
 * gives a single cropped quad, and the rest give one quad, optionally fitted to the sprite's
 * aspect. The preferred sizes offered to layout follow the same types, and the border multiplier
 * must be applied alike in measuring and drawing.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* rt = rectTransform();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->size().y);
}

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    // The borders alone, with no room for a centre: 20 + 20 at a multiplier of 2 gives 20.
    if (type_ == Type::Sliced) return (sprite_->border.x + sprite_->border.z) / ppuMultiplier_;
    return sprite_->size().x;
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    if (type_ == Type::Sliced) return (sprite_->border.y + sprite_->border.w) / ppuMultiplier_;
    return sprite_->size().y;
}

void Image::PopulateMesh(UiMesh& mesh) const {
    Rect r = rectTransform()->rect();
    // Nothing to draw, and the aspect test below divides by the height.
    if (r.width <= 0 || r.height <= 0) return;
    const Color32 c = drawColor();
    // Without a sprite the quad has no texture and takes the plain draw colour.
    const std::shared_ptr<const Texture> tex = sprite_ ? sprite_->texture : nullptr;
    const Rect uv = sprite_ ? sprite_->uv() : Rect(0, 0, 1, 1);

    // A sliced image whose sprite has no border falls through to the plain quad, where
    // preserveAspect applies too.
    if (type_ == Type::Sliced && sprite_ && sprite_->hasBorder()) {
        AddSliced(mesh, r, c);
        return;
    }
    // Rectangle and texture area are cut by the same fraction, so the picture is cropped rather
    // than squeezed. At 0.25 from the right, a rectangle 200 wide keeps its last 50 units. This
    // path returns before preserveAspect is looked at.
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0) return;
        Rect part = r;
        Rect partUv = uv;
        const bool vertical = fillMethod_ == FillMethod::Vertical;
        const bool fromEnd = fillOrigin_ == 1;
        if (!vertical) {
            part.width = r.width * fillAmount_;
            partUv.width = uv.width * fillAmount_;
            if (fromEnd) {
                part.x = r.xMax() - part.width;
                partUv.x = uv.xMax() - partUv.width;
            }
        } else {
            part.height = r.height * fillAmount_;
            partUv.height = uv.height * fillAmount_;
            if (fromEnd) {
                part.y = r.yMax() - part.height;
                partUv.y = uv.yMax() - partUv.height;
            }
        }
        mesh.AddQuad(part, partUv, c, tex);
        return;
    }
    if (preserveAspect_ && sprite_ && sprite_->size().x > 0 && sprite_->size().y > 0) {
        const float aspect = sprite_->size().x / sprite_->size().y;
        // The rectangle is wider than the sprite, so height decides: a square sprite in 300 by 100
        // becomes 100 wide. The spare 200 is split by the pivot (0.5 moves it 100), which must be
        // computed before the width is overwritten.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * rectTransform()->pivot().x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * rectTransform()->pivot().y;
            r.height = h;
        }
    }
    mesh.AddQuad(r, uv, c, tex);
}

void Image::AddSliced(UiMesh& mesh, const Rect& r, const Color32& c) const {
    const Sprite& s = *sprite_;
    const std::shared_ptr<const Texture> tex = s.texture;
    // Border in canvas units; shrunk evenly when the rectangle is smaller than both borders.
    float bl = s.border.x / ppuMultiplier_, bb = s.border.y / ppuMultiplier_;
    float br = s.border.z / ppuMultiplier_, bt = s.border.w / ppuMultiplier_;
    // Both borders shrink by one factor so they meet without overlapping: 30 + 10 in a width of 20
    // become 15 + 5. The middle column is then empty and is skipped in the loop.
    if (bl + br > r.width && bl + br > 0) {
        const float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    const Vector2 sz = s.size();
    // Texture cuts use the sprite's own unscaled border, so a border drawn smaller still shows all
    // its pixels.
    const Vector2 u0 = s.UvAt({0, 0});
    const Vector2 u1 = s.UvAt({s.border.x, s.border.y});
    const Vector2 u2 = s.UvAt({sz.x - s.border.z, sz.y - s.border.w});
    const Vector2 u3 = s.UvAt(sz);
    const float us[4] = {u0.x, u1.x, u2.x, u3.x};
    const float vs[4] = {u0.y, u1.y, u2.y, u3.y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            const float w = xs[x + 1] - xs[x];
            const float h = ys[y + 1] - ys[y];
            if (w <= 0 || h <= 0) continue;
            mesh.AddQuad(Rect(xs[x], ys[y], w, h), Rect(us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]), c, tex);
        }
    }
}

}  // namespace engine
