#pragma once
// A picture or a plain coloured panel. Simple stretches the sprite over the rectangle (optionally
// keeping its aspect), Sliced keeps the sprite's border unscaled at the edges (rounded panels),
// Filled shows a horizontal or vertical fraction (progress bars).
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementBase.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal: Left / Right; vertical: Bottom / Top.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v) { fillCenter_ = v; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    // Sprite pixels per canvas unit for the border of a sliced image (2 halves the corners).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0.01f ? m : 0.01f; }

    // The sprite's own size in canvas units.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) const override;

    // Layout: a simple or filled image would like its sprite's size, a sliced one its borders.
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    void AddSliced(UiMesh& mesh, const Rect& r, const Color32& c) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    float ppuMultiplier_ = 1.0f;
};

}  // namespace engine
