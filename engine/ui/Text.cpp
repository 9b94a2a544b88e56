/*
 * Holds a label's text and settings and turns them into textured quads. Setters only mark the
 * layout dirty; layout() rebuilds it when something next asks, so several changes in a row cost
 * one rebuild. Drawing and the preferred sizes both read that cached layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() : font_(Font::Default()) {}

void Text::SetText(std::string text) {
    // Setting the same text again, as a per-frame caller might, keeps the cached layout.
    if (text == text_) return;
    text_ = std::move(text);
    Dirty();
}
void Text::SetFont(FontPtr font) {
    font_ = std::move(font);
    Dirty();
}
void Text::SetFontSize(float size) {
    fontSize_ = std::max(0.0f, size);
    Dirty();
}
void Text::SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    Dirty();
}
void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    Dirty();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Dirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    hOverflow_ = m;
    Dirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    vOverflow_ = m;
    Dirty();
}
void Text::SetSupportRichText(bool v) {
    richText_ = v;
    Dirty();
}
void Text::SetSpriteAsset(TextSpriteAssetPtr asset) {
    spriteAsset_ = std::move(asset);
    Dirty();
}

TextSettings Text::settings() const {
    TextSettings s = TextSettings::ForFont(font_);
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.horizontalOverflow = hOverflow_;
    s.verticalOverflow = vOverflow_;
    s.richText = richText_;
    s.spriteAsset = spriteAsset_;
    return s;
}

const TextLayout& Text::layout() const {
    const Rect r = rectTransform()->rect();
    // The rectangle can change without any setter here running, so it is compared as well. The
    // returned reference points at the cache, whose contents the next rebuild replaces.
    if (dirty_ || r != layoutRect_) {
        layout_ = TextLayout::Build(text_, settings(), r);
        layoutRect_ = r;
        dirty_ = false;
    }
    return layout_;
}

void Text::PopulateMesh(UiMesh& mesh) const {
    const TextLayout& l = layout();
    const Color base = drawColor();
    for (const TextQuad& q : l.quads) {
        Color c = base;
        if (q.sprite) {
            // Icons keep their own colours unless tinted; they still fade with the label.
            c = q.tint ? (q.hasColor ? q.color * tint() : base) : Color(1, 1, 1, 1);
            // Replaces the alpha computed above: a tinted icon with colour alpha 0.5 under a base
            // alpha of 0.8 gets 0.4, and an untinted one gets 0.8.
            c.a = (q.hasColor && q.tint ? q.color.a : 1.0f) * base.a;
            mesh.AddQuad(q.box, q.uv, c, q.sprite->texture);
            continue;
        }
        if (q.hasColor) {
            c = q.color * tint();
            c.a = q.color.a * base.a;
        }
        mesh.AddQuad(q.box, q.uv, c, q.font ? std::shared_ptr<const Texture>(q.font->texture()) : nullptr);
    }
}

float Text::preferredWidth() const {
    // Unwrapped width does not depend on the rectangle, so any layout will do.
    return layout().preferredWidth;
}

// Taken from the layout for the current rectangle, so with wrapping on it can change with the
// width.
float Text::preferredHeight() const { return layout().preferredHeight; }

}  // namespace engine
