#pragma once
// A label. UTF-8 text in DejaVu Sans by default (any TTF can be given), with size, colour,
// alignment, wrapping and overflow, and rich text (see RichText.h) including inline icons from a
// sprite asset: "<sprite=0> 250" shows the coin before the amount.
//
// The layout is recomputed when the text, a setting or the rectangle changes, and the preferred sizes
// it reports drive layout groups and size fitters.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementBase.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    const FontPtr& font() const { return font_; }
    // Null keeps the label empty (nothing to draw it with).
    void SetFont(FontPtr font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    // Null: the default asset (coin 0, gem 1).
    const TextSpriteAssetPtr& spriteAsset() const { return spriteAsset_; }
    void SetSpriteAsset(TextSpriteAssetPtr asset);

    // The layout at the current rectangle.
    const TextLayout& layout() const;
    TextSettings settings() const;

    void PopulateMesh(UiMesh& mesh) const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    void Dirty() { dirty_ = true; }

    std::string text_;
    FontPtr font_;
    float fontSize_ = 36.0f;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    bool richText_ = true;
    TextSpriteAssetPtr spriteAsset_;

    mutable TextLayout layout_;
    mutable bool dirty_ = true;
    mutable Rect layoutRect_;
};

}  // namespace engine
