#pragma once
// One subcategory tab. Its picture keeps the colour it was authored with and only its alpha tells
// the state: idle 0.65, hovered 0.9, active 1.0; the label follows the same colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SubcategoryIcon : public engine::Component,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
public:
    static constexpr float IdleAlpha = 0.65f;
    static constexpr float HoverAlpha = 0.9f;
    static constexpr float ActiveAlpha = 1.0f;

    engine::Ref<engine::Image> buttonImage;
    engine::Color imageColor;  // captured when created
    bool isClicked = false;
    engine::Ref<engine::Button> subcategoryButton;
    engine::Ref<engine::Text> _subcategoryLabel;

    void Awake() override;
    void PointerEnterButton();
    void PointerExitButton();
    void OnPointerEnter(engine::PointerEventData&) override { PointerEnterButton(); }
    void OnPointerExit(engine::PointerEventData&) override { PointerExitButton(); }
    void ResetIcon();
    void Activate();

private:
    void SetAlpha(float alpha);
    bool Hoverable() const;
};

}  // namespace game
