/*
 * Composes the interface's styled pieces from UiFactory elements and generated sprites, and
 * returns the part the caller goes on to fill, wire up or move. No state is kept between calls:
 * each function creates its objects under the given parent and sets colour, size and anchors there
 * and then. Layering rests on sibling order alone, so shadows and rims have to come before what
 * they lie under. Decorative parts have their raycast target switched off, which leaves touches to
 * the backgrounds and buttons.
 */
#include "game/scenes/InterfaceLook.h"

#include "engine/core/GameObject.h"
#include "engine/tween/AppearAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {

using engine::UiFactory;

// The shadow becomes a sibling of the target and copies its anchors, pivot, size and position
// once. Call this after the target is parented and laid out: a later move or resize of the target
// does not carry over to the shadow.
void InterfaceLook::AddShadow(engine::RectTransform* target, float spread, float drop, float alpha) {
    engine::Transform* parent = target->transform()->parent();
    engine::Image* shadow = UiFactory::CreateImage(target->gameObject()->name() + "Shadow", parent,
                                                   {0, 0, 0, alpha}, engine::ProceduralSprites::SoftShadow(24, 24));
    shadow->SetType(engine::Image::Type::Sliced);
    shadow->SetRaycastTarget(false);
    engine::RectTransform* r = shadow->rectTransform();
    r->SetAnchors(target->anchorMin(), target->anchorMax());
    r->SetPivot(target->pivot());
    // The size delta is relative to the anchors, so adding twice the spread widens fixed and
    // stretched targets alike: a spread of 14 adds 28 to width and height.
    r->SetSizeDelta(target->sizeDelta() + engine::Vector2(spread * 2.0f, spread * 2.0f));
    // Keep the pivot point where the target's is, shifted down a little: light from above.
    const engine::Vector2 pivotShift((target->pivot().x - 0.5f) * spread * 2.0f, (target->pivot().y - 0.5f) * spread * 2.0f);
    // Growing a rectangle about an off-centre pivot would push it to one side; the shift evens
    // that out. With pivot x = 1 and spread 14 it is 0.5 * 28 = 14 to the right, leaving 14 over
    // on both sides. A centred pivot needs no shift.
    r->SetAnchoredPosition(target->anchoredPosition() + pivotShift + engine::Vector2(0, -drop));
    // Drawn before the target: siblings draw in order.
    shadow->transform()->SetSiblingIndex(target->transform()->GetSiblingIndex());
}

engine::Image* InterfaceLook::Dim(engine::Transform* root, float alpha) {
    // The raycast target is left as the factory sets it, unlike on shadows and labels, because
    // this image has to take the touches.
    engine::Image* dim = UiFactory::CreateImage("Dim", root, {0.02f, 0.05f, 0.07f, alpha});
    dim->rectTransform()->Stretch();
    return dim;
}

// Three layers go under the holder in drawing order: shadow, rim, background. The holder is what
// comes back, so children added by the caller are later siblings and draw on top of all three.
engine::RectTransform* InterfaceLook::ShadowedPanel(const std::string& name, engine::Transform* parent,
                                                    const engine::Vector2& size, const engine::Color& color,
                                                    bool animateIn) {
    // The holder carries the animation, so shadow and panel grow and fade together.
    engine::RectTransform* holder = UiFactory::CreateElement(name, parent);
    holder->SetSizeDelta(size);
    engine::Image* shadow = UiFactory::CreateImage("Shadow", holder->transform(), {0, 0, 0, 0.55f},
                                                   engine::ProceduralSprites::SoftShadow(32, 40));
    shadow->SetType(engine::Image::Type::Sliced);
    shadow->SetRaycastTarget(false);
    // Negative insets push the edges outside the holder. 52 and 28 are 40 plus and minus 12, which
    // sets the shadow off centre.
    shadow->rectTransform()->Stretch(-40, -52, -40, -28);
    engine::Image* rim = UiFactory::CreateImage("Rim", holder->transform(), PanelEdgeColor(),
                                                engine::ProceduralSprites::RoundedRect(34));
    rim->SetType(engine::Image::Type::Sliced);
    rim->SetRaycastTarget(false);
    // The rim shows 2 units around the background; its corner value of 34 is the background's 32
    // plus those 2, so both curves run parallel.
    rim->rectTransform()->Stretch(-2, -2, -2, -2);
    engine::Image* panel = UiFactory::CreateImage("Background", holder->transform(), color,
                                                  engine::ProceduralSprites::RoundedRect(32));
    panel->SetType(engine::Image::Type::Sliced);
    panel->rectTransform()->Stretch();
    // Without the animation the holder still gets a CanvasGroup, so the panel can be faded as one
    // piece.
    if (animateIn) holder->gameObject()->AddComponent<engine::AppearAnimation>();
    else holder->gameObject()->AddComponent<engine::CanvasGroup>();
    return holder;
}

engine::Button* InterfaceLook::StyledButton(const std::string& name, engine::Transform* parent, const std::string& label,
                                            const engine::Vector2& size, const engine::Color& color, float fontSize) {
    engine::Button* button = UiFactory::CreateButton(name, parent, label, size);
    if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(color);
    engine::ColorBlock tints;
    tints.normalColor = {0.9f, 0.9f, 0.9f, 1};
    tints.highlightedColor = {1, 1, 1, 1};
    tints.selectedColor = {1, 1, 1, 1};
    tints.pressedColor = {0.68f, 0.68f, 0.68f, 1};
    tints.disabledColor = {0.55f, 0.55f, 0.55f, 0.55f};
    // The multiplier scales the tints, which in turn scale the image's own colour. Normal gives
    // 0.9 * 1.12 = 1.008, practically the colour asked for; highlighted gives 1.12 and pressed
    // about 0.76. Changing it alone shifts every state.
    tints.colorMultiplier = 1.12f;
    tints.fadeDuration = 0.08f;
    button->SetColors(tints);
    if (auto* text = button->GetComponentInChildren<engine::Text>()) {
        text->SetFontSize(fontSize);
        text->SetFontStyle(engine::FontStyle::Bold);
    }
    return button;
}

// Position is measured from the anchors the factory gave the text; a caller that wants another
// corner has to set the anchors on the result.
engine::Text* InterfaceLook::Label(const std::string& name, engine::Transform* parent, const std::string& text,
                                   float fontSize, const engine::Vector2& size, const engine::Vector2& position,
                                   engine::TextAnchor alignment, bool bold, const engine::Color& color) {
    engine::Text* label = UiFactory::CreateText(name, parent, text, fontSize, color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    if (bold) label->SetFontStyle(engine::FontStyle::Bold);
    label->rectTransform()->SetSizeDelta(size);
    label->rectTransform()->SetAnchoredPosition(position);
    return label;
}

engine::Image* InterfaceLook::Icon(const std::string& name, engine::Transform* parent, IconKind kind,
                                   const engine::Vector2& size, const engine::Vector2& position) {
    // White leaves the sprite's own colours untouched. Any kind other than Coin gets the gem.
    engine::Image* icon = UiFactory::CreateImage(
        name, parent, {1, 1, 1, 1}, kind == IconKind::Coin ? engine::ProceduralSprites::Coin() : engine::ProceduralSprites::Gem());
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    icon->rectTransform()->SetSizeDelta(size);
    icon->rectTransform()->SetAnchoredPosition(position);
    return icon;
}

engine::Button* InterfaceLook::CloseButton(engine::Transform* panel) {
    engine::Button* close = UiFactory::CreateButton("CloseButton", panel, "\xC3\x97", {72.0f, 72.0f});
    if (auto* image = close->GetComponent<engine::Image>()) {
        image->SetSprite(engine::ProceduralSprites::Circle());
        image->SetType(engine::Image::Type::Simple);
        image->SetColor({0.80f, 0.36f, 0.32f, 1});
    }
    if (auto* text = close->GetComponentInChildren<engine::Text>()) text->SetFontSize(46.0f);
    engine::RectTransform* r = close->GetComponent<engine::RectTransform>();
    // Anchors and pivot both sit in the panel's top-right corner, so the offset is the gap itself:
    // the 72-unit button covers 18 to 90 units in from each of the two edges. No click handler is
    // attached here.
    r->SetAnchors({1, 1}, {1, 1});
    r->SetAnchoredPosition({-18.0f, -18.0f});
    r->SetPivot({1, 1});
    return close;
}

}  // namespace game
