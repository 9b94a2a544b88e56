#pragma once
// Builders for the usual widgets, so screens are put together the same way everywhere: every object
// is on the "UI" layer with a RectTransform, panels and buttons use the rounded 9-sliced sprite, text
// is DejaVu Sans, and buttons are at least the 48 px touch target of the 1080p reference.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Button;
class Canvas;
class Dropdown;
class Slider;
class Toggle;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

class UiFactory {
public:
    static constexpr float kMinTouchTarget = 48.0f;  // reference pixels
    static Color PanelColor() { return {0.09f, 0.16f, 0.22f, 0.82f}; }
    static Color ButtonColor() { return {0.16f, 0.55f, 0.78f, 1.0f}; }
    static Color TextColor() { return {1, 1, 1, 1}; }

    // A screen overlay canvas (1920x1080 reference) at the root of the scene.
    static Canvas* CreateCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
    // An empty element under `parent` (100x100 at the parent's centre).
    static RectTransform* CreateElement(const std::string& name, Transform* parent);
    static Image* CreateImage(const std::string& name, Transform* parent, const Color& color = Color::white(),
                              SpritePtr sprite = nullptr);
    // A rounded translucent panel filling its parent.
    static Image* CreatePanel(const std::string& name, Transform* parent, const Color& color = PanelColor());
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize = 36.0f,
                            const Color& color = TextColor());
    // A rounded button with a centred label child named "Label"; sizes below the touch target are raised.
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label,
                                const Vector2& size = {320.0f, 96.0f});
    // A pill switch (track and round knob), off.
    static Toggle* CreateToggle(const std::string& name, Transform* parent, const Vector2& size = {132.0f, 68.0f});
    // A rounded track with a coloured fill and a round handle, 0..1.
    static Slider* CreateSlider(const std::string& name, Transform* parent, const Vector2& size = {560.0f, 56.0f});
    // A rounded control showing the chosen option with a small arrow; opens its list on a click.
    static Dropdown* CreateDropdown(const std::string& name, Transform* parent, const Vector2& size = {420.0f, 88.0f});
};

}  // namespace engine
