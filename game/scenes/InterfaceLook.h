#pragma once
// The game's interface pieces, built the same way everywhere: rounded panels with a soft drop
// shadow that animate in when shown, buttons that brighten under the pointer and darken when
// pressed, labels in the interface's font sizes, the coin and gem icons.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class InterfaceLook {
public:
    static engine::Color PanelColor() { return {0.10f, 0.19f, 0.26f, 0.94f}; }
    static engine::Color PanelEdgeColor() { return {0.55f, 0.80f, 0.92f, 0.35f}; }
    static engine::Color ConfirmColor() { return {0.22f, 0.68f, 0.42f, 1}; }
    static engine::Color CancelColor() { return {0.42f, 0.48f, 0.54f, 1}; }
    static engine::Color AccentColor() { return {0.18f, 0.58f, 0.84f, 1}; }
    static engine::Color GoldColor() { return {1.0f, 0.84f, 0.36f, 1}; }
    // Every button that plays a rewarded video.
    static engine::Color VideoColor() { return {0.62f, 0.42f, 0.86f, 1}; }

    // A rounded panel of `size` under `parent` with a soft shadow under it, a thin light rim, and an
    // appear animation. Children go under the returned rectangle (the panel itself).
    static engine::RectTransform* ShadowedPanel(const std::string& name, engine::Transform* parent,
                                                const engine::Vector2& size, const engine::Color& color = PanelColor(),
                                                bool animateIn = true);
    // A full-screen dim behind a modal panel; it catches every touch, so nothing behind reacts.
    static engine::Image* Dim(engine::Transform* root, float alpha = 0.62f);
    // Only the shadow, behind whatever `target` is (for smaller HUD plates).
    static void AddShadow(engine::RectTransform* target, float spread = 14.0f, float drop = 6.0f, float alpha = 0.45f);
    // A rounded button with hover and press feedback.
    static engine::Button* StyledButton(const std::string& name, engine::Transform* parent, const std::string& label,
                                        const engine::Vector2& size, const engine::Color& color = AccentColor(),
                                        float fontSize = 36.0f);
    // A label that does not catch touches.
    static engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                               float fontSize, const engine::Vector2& size, const engine::Vector2& position,
                               engine::TextAnchor alignment, bool bold = false,
                               const engine::Color& color = {1, 1, 1, 1});
    enum class IconKind { Coin, Gem };
    // The coin or gem icon of `size` at `position`.
    static engine::Image* Icon(const std::string& name, engine::Transform* parent, IconKind kind,
                               const engine::Vector2& size, const engine::Vector2& position);
    // The round close button of a panel's top-right corner (an "×").
    static engine::Button* CloseButton(engine::Transform* panel);
};

}  // namespace game
