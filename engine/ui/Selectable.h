#pragma once
// Base of the widgets a player presses (buttons now; toggles, sliders and input fields later). It
// tracks the pointer over and down on it and tints its target graphic for the state: normal,
// highlighted (hover), pressed, disabled (dimmed). Not interactable - by its own flag or a
// CanvasGroup above it - means disabled: no events reach its handlers.
//
// Tints fade over fadeDuration in real time, so buttons still respond while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Its own flag and every CanvasGroup above it allow interaction.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointersInside_ > 0; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Applies the tint for the current state (instantly when asked).
    void ApplyState(bool instant);

private:
    Color TargetTint() const;

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    int pointersInside_ = 0;  // the mouse and fingers may be inside at once
    bool pointerDown_ = false;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeElapsed_ = 0;
};

}  // namespace engine
