#pragma once
// Base of everything the interface draws (Image, Text). A graphic fills its RectTransform with quads
// in local space; the canvas draws them. Its colour is the author's; buttons tint it through a
// separate multiplier (SetTint), so a pressed look never overwrites the colour a screen set.
//
// Hit tests: a graphic with raycastTarget on is hit where its rectangle covers the point, whatever
// its alpha (an invisible full-screen image still blocks touches, as intended for modal screens).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // Multiplier applied on top of the colour (button states). White leaves the colour as it is.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& t) { tint_ = t; }
    // Colour times tint: what reaches the vertices before group alpha.
    Color drawColor() const { return color_ * tint_; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Quads in local space.
    virtual void PopulateMesh(UiMesh& mesh) const = 0;
    // Extra hit refinement after the rectangle test (true: hit).
    virtual bool Raycast(const Vector2& /*screenPoint*/) const { return true; }

    void Awake() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
