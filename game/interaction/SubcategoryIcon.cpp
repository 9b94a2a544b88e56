/*
 * Shows a tab's state by changing alpha on the colour that Awake captured; isClicked keeps an
 * active tab out of the hover changes until ResetIcon clears it.
 */
#include "game/interaction/SubcategoryIcon.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void SubcategoryIcon::Awake() {
    if (engine::Image* image = buttonImage.get()) imageColor = image->color();
}

void SubcategoryIcon::SetAlpha(float alpha) {
    engine::Color c = imageColor;
    c.a = alpha;
    if (engine::Image* image = buttonImage.get()) image->SetColor(c);
    if (engine::Text* label = _subcategoryLabel.get()) label->SetColor(c);
}

// A missing button counts as interactable. A clicked tab refuses hover, so the pointer leaving it
// cannot dim it from 1.0 to 0.65.
bool SubcategoryIcon::Hoverable() const {
    engine::Button* b = subcategoryButton.get();
    return (!b || b->IsInteractable()) && !isClicked;
}

void SubcategoryIcon::PointerEnterButton() {
    if (Hoverable()) SetAlpha(HoverAlpha);
}

void SubcategoryIcon::PointerExitButton() {
    if (Hoverable()) SetAlpha(IdleAlpha);
}

void SubcategoryIcon::ResetIcon() {
    isClicked = false;
    SetAlpha(IdleAlpha);
}

void SubcategoryIcon::Activate() {
    isClicked = true;
    SetAlpha(ActiveAlpha);
}

}  // namespace game
