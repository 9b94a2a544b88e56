/*
 * Keeps a pressable widget's tint in step with its pointer and interactable state. The pointer
 * handlers update a count and a flag and call ApplyState, which picks the colour for the resulting
 * state and either sets it at once or starts a fade that Update advances. The state is worked out
 * on demand and not stored, which is how Update notices changes made elsewhere.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    // Cleared so that a pointer over or down on the widget leaves no highlight or press behind
    // when it is enabled again.
    pointersInside_ = 0;
    pointerDown_ = false;
    if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::white());
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v) pointerDown_ = false;
    ApplyState(false);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = targetGraphic_.get()) old->SetTint(Color::white());
    targetGraphic_ = g;
    ApplyState(true);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order decides: Disabled hides the rest, and a held press counts only with a pointer
    // inside, so sliding off shows Normal and coming back shows Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointersInside_ > 0) return SelectionState::Pressed;
    if (pointersInside_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TargetTint() const {
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::ApplyState(bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    const Color want = transition_ == Transition::ColorTint ? TargetTint() : Color::white();
    if (instant || colors_.fadeDuration <= 0) {
        g->SetTint(want);
        fadeFrom_ = fadeTo_ = want;
        fadeElapsed_ = colors_.fadeDuration;
        return;
    }
    // Update calls this every frame, and without this return each call would restart the fade.
    // Starting from the graphic's present tint keeps an interrupted fade from jumping.
    if (want == fadeTo_) return;
    fadeFrom_ = g->tint();
    fadeTo_ = want;
    fadeElapsed_ = 0;
}

void Selectable::Update() {
    // A CanvasGroup above may have changed interactability without telling us.
    ApplyState(false);
    Graphic* g = targetGraphic_.get();
    if (!g || fadeElapsed_ >= colors_.fadeDuration) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    const float t = colors_.fadeDuration > 0 ? fadeElapsed_ / colors_.fadeDuration : 1.0f;
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++pointersInside_;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The guard keeps the count from going negative should an exit follow the reset in OnDisable.
    if (pointersInside_ > 0) --pointersInside_;
    ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsInteractable()) pointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Cleared without asking IsInteractable, so a press ends even if the widget was disabled
    // meanwhile.
    pointerDown_ = false;
    ApplyState(false);
}

}  // namespace engine
