/*
 * Builds ready-made interface objects in code, from bare elements up to complete controls.
 * CreateElement makes the object and its RectTransform, CreateImage and CreateText add one graphic
 * to it, and the controls combine these with a behaviour component and link its parts. Button,
 * toggle and dropdown sizes are raised to kMinTouchTarget on both axes, a slider's only in height.
 * Inside the controls only the outermost image is left to take presses. No listeners are attached,
 * so callers add their own to the returned component.
 */
#include "engine/ui/UiFactory.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(Layer::UI);
    EnsureRectTransform(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* UiFactory::CreateElement(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(Layer::UI);
    return EnsureRectTransform(go);
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, const Color& color, SpritePtr sprite) {
    RectTransform* rt = CreateElement(name, parent);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

Image* UiFactory::CreatePanel(const std::string& name, Transform* parent, const Color& color) {
    Image* image = CreateImage(name, parent, color, ProceduralSprites::RoundedRect());
    // Sliced drawing keeps the rounded corners at their own size while the panel stretches.
    image->SetType(Image::Type::Sliced);
    image->rectTransform()->Stretch();
    return image;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                            const Color& color) {
    RectTransform* rt = CreateElement(name, parent);
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return label;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& label, const Vector2& size) {
    Image* image = CreateImage(name, parent, ButtonColor(), ProceduralSprites::RoundedRect());
    image->SetType(Image::Type::Sliced);
    image->rectTransform()->SetSizeDelta(Vector2(std::max(size.x, kMinTouchTarget), std::max(size.y, kMinTouchTarget)));
    auto* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // The text follows the final, raised height: 80 gives 36, and from about 89 upwards it stays
    // at 40.
    Text* text = CreateText("Label", image->transform(), label, std::min(40.0f, std::max(size.y, kMinTouchTarget) * 0.45f));
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Lets presses reach the button's image instead of stopping at its label.
    text->SetRaycastTarget(false);
    text->rectTransform()->Stretch(12, 6, 12, 6);
    return button;
}

Toggle* UiFactory::CreateToggle(const std::string& name, Transform* parent, const Vector2& size) {
    const Vector2 sz(std::max(size.x, kMinTouchTarget), std::max(size.y, kMinTouchTarget));
    Image* track = CreateImage(name, parent, Color::white(), ProceduralSprites::RoundedRect(32));
    track->SetType(Image::Type::Sliced);
    track->rectTransform()->SetSizeDelta(sz);
    auto* toggle = track->gameObject()->AddComponent<Toggle>();
    Image* knob = CreateImage("Knob", track->transform(), {0.97f, 0.98f, 0.98f, 1}, ProceduralSprites::Circle());
    knob->SetRaycastTarget(false);
    // Twelve less than the height leaves 6 above and below, matching the 6 that Toggle leaves at
    // the track's end: a track 100 high gets a knob of 88.
    knob->rectTransform()->SetSizeDelta({sz.y - 12.0f, sz.y - 12.0f});
    toggle->knob = knob->rectTransform();
    toggle->SetTargetGraphic(track);
    // Comes after the knob and track are linked, because it applies the off colour and the knob's
    // position to them. SetIsOn(false) would do nothing here, as the toggle already starts off.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

Slider* UiFactory::CreateSlider(const std::string& name, Transform* parent, const Vector2& size) {
    const Vector2 sz(size.x, std::max(size.y, kMinTouchTarget));
    RectTransform* root = CreateElement(name, parent);
    root->SetSizeDelta(sz);
    // The whole row takes presses; the visible track is a slimmer bar through its middle.
    Image* hit = root->gameObject()->AddComponent<Image>();
    // Fully transparent, so it draws nothing visible while covering the row's full height.
    hit->SetColor({0, 0, 0, 0});
    auto* slider = root->gameObject()->AddComponent<Slider>();
    Image* track = CreateImage("Track", root->transform(), {1, 1, 1, 0.18f}, ProceduralSprites::RoundedRect(12));
    track->SetType(Image::Type::Sliced);
    track->SetRaycastTarget(false);
    // Anchored to both ends at mid-height, so the bar follows the row's width and only its height
    // of 18 is fixed.
    track->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->rectTransform()->SetSizeDelta({0.0f, 18.0f});
    Image* fill = CreateImage("Fill", track->transform(), {0.36f, 0.78f, 0.86f, 1}, ProceduralSprites::RoundedRect(12));
    fill->SetType(Image::Type::Sliced);
    fill->SetRaycastTarget(false);
    RectTransform* handleArea = CreateElement("HandleArea", root->transform());
    // Inset by half the handle's width at each end, so the handle can be centred on either end
    // without leaving the row. In a row of 400 by 80 the area runs from 40 to 360, and the handle
    // then spans 0 to 80 or 320 to 400.
    handleArea->Stretch(sz.y * 0.5f, 0, sz.y * 0.5f, 0);
    Image* handle = CreateImage("Handle", handleArea->transform(), {0.97f, 0.98f, 0.98f, 1}, ProceduralSprites::Circle());
    handle->SetRaycastTarget(false);
    handle->rectTransform()->SetSizeDelta({sz.y, sz.y});
    slider->fillRect = fill->rectTransform();
    slider->handle = handle->rectTransform();
    // The slider's track is the inset area, not the visible bar named "Track", so it matches the
    // range of the handle's centre.
    slider->track = handleArea;
    slider->SetTargetGraphic(handle);
    // Set once all parts are linked, and without notifying.
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

Dropdown* UiFactory::CreateDropdown(const std::string& name, Transform* parent, const Vector2& size) {
    const Vector2 sz(std::max(size.x, kMinTouchTarget), std::max(size.y, kMinTouchTarget));
    Image* box = CreateImage(name, parent, {1, 1, 1, 0.12f}, ProceduralSprites::RoundedRect(20));
    box->SetType(Image::Type::Sliced);
    box->rectTransform()->SetSizeDelta(sz);
    auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(box);
    // Starts empty, and no options are added here; the caller supplies them.
    Text* caption = CreateText("Label", box->transform(), "", std::min(38.0f, sz.y * 0.45f));
    caption->SetAlignment(TextAnchor::MiddleLeft);
    caption->SetRaycastTarget(false);
    caption->rectTransform()->Stretch(28, 4, 72, 4);
    Text* arrow = CreateText("Arrow", box->transform(), "\u25BE", std::min(38.0f, sz.y * 0.45f));
    arrow->SetAlignment(TextAnchor::MiddleCenter);
    arrow->SetRaycastTarget(false);
    // Pinned to the right edge over the full height: with the pivot on the right, a width of 64
    // and an offset of -12, the arrow covers 224 to 288 in a box 300 wide.
    arrow->rectTransform()->SetAnchors({1, 0}, {1, 1});
    arrow->rectTransform()->SetPivot({1, 0.5f});
    arrow->rectTransform()->SetSizeDelta({64.0f, 0.0f});
    arrow->rectTransform()->SetAnchoredPosition({-12.0f, 0.0f});
    dropdown->captionText = caption;
    return dropdown;
}

}  // namespace engine
