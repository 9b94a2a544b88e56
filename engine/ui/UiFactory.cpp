#include "engine/ui/UiFactory.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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
    Text* text = CreateText("Label", image->transform(), label, std::min(40.0f, std::max(size.y, kMinTouchTarget) * 0.45f));
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->rectTransform()->Stretch(12, 6, 12, 6);
    return button;
}

}  // namespace engine
