/*
 * Builds a rounded panel holding a coin icon and a number, and reports where each piece lands on
 * the screen. The transforms are synced first, then each quad of the label's layout is carried to
 * world space and added to the icon or the digits.
 */
#include "tests/engine/ui/UiWindowScene.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace uitest {

namespace {
// Two opposite corners are enough for moving and scaling. The min and max keep the size positive
// if an axis is mirrored.
Rect ToScreen(const Transform* t, const Rect& local) {
    const Matrix4x4 m = t->localToWorldMatrix();
    const Vector3 a = m.MultiplyPoint3x4(Vector3(local.xMin(), local.yMin(), 0));
    const Vector3 b = m.MultiplyPoint3x4(Vector3(local.xMax(), local.yMax(), 0));
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
Rect Union(const Rect& a, const Rect& b) {
    // No width means nothing collected yet, so the first digit's box is taken as it is.
    if (a.width <= 0) return b;
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                            std::max(a.yMax(), b.yMax()));
}
}  // namespace

LabelOnScreen BuildCoinLabel() {
    Canvas* canvas = UiFactory::CreateCanvas("Hud");
    Image* panel = UiFactory::CreateImage("MoneyPanel", canvas->transform(), UiFactory::PanelColor());
    panel->SetSprite(ProceduralSprites::RoundedRect());
    panel->SetType(Image::Type::Sliced);
    RectTransform* prt = panel->rectTransform();
    prt->SetAnchors({0, 0}, {0, 0});
    prt->SetPivot({0, 0});
    prt->SetAnchoredPosition({60, 60});
    prt->SetSizeDelta({520, 140});
    Text* label = UiFactory::CreateText("Money", panel->transform(), "<sprite=0> 1250", 72);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->rectTransform()->Stretch();
    // The rectangles are read right below with no frame in between, so the layout is synced by
    // hand, panel before label.
    prt->SyncChain();
    label->rectTransform()->SyncChain();

    LabelOnScreen out;
    out.panel = prt->WorldRect();
    for (const TextQuad& q : label->layout().quads) {
        const Rect r = ToScreen(label->transform(), q.box);
        if (q.sprite) out.icon = r;
        else out.digits = Union(out.digits, r);
    }
    return out;
}

}  // namespace uitest
