/*
 * Builds the common frame of a prompt: a canvas, a dimming image stretched over it and a sized
 * panel holding a title and a body text. Both texts are created empty and then bound to their
 * localisation keys. The caller gets the canvas and the panel back, to attach its own component
 * and buttons.
 */
#include "game/services/PromptPanel.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/UpdateLanguageText.h"

namespace game {

PromptPanel PromptPanel::Build(const std::string& name, int sortingOrder, engine::Vector2 size, const char* titleKey,
                               const char* bodyKey, float bodyHeight) {
    using engine::UiFactory;
    PromptPanel out;
    out.canvas = UiFactory::CreateCanvas(name, sortingOrder);
    engine::Image* dim = UiFactory::CreateImage("Dim", out.canvas->transform(), {0.02f, 0.05f, 0.08f, 0.55f});
    dim->rectTransform()->Stretch();
    engine::Image* panel = UiFactory::CreateImage("Panel", out.canvas->transform(), UiFactory::PanelColor(),
                                                  engine::ProceduralSprites::RoundedRect(32));
    panel->SetType(engine::Image::Type::Sliced);
    panel->rectTransform()->SetSizeDelta(size);
    out.panel = panel->transform();
    // Half the height is the panel's top edge, as positions are measured from its centre. At a
    // height of 520 top is 260, which puts the title's centre at 170.
    const float top = size.y * 0.5f;
    engine::Text* title = UiFactory::CreateText("Title", out.panel, "", 54.0f);
    title->SetFontStyle(engine::FontStyle::Bold);
    title->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->rectTransform()->SetSizeDelta({size.x - 60.0f, 84.0f});
    title->rectTransform()->SetAnchoredPosition({0.0f, top - 90.0f});
    LocalizeLabel(title, titleKey);
    engine::Text* body = UiFactory::CreateText("Body", out.panel, "", 34.0f);
    body->SetAlignment(engine::TextAnchor::UpperCenter);
    body->rectTransform()->SetSizeDelta({size.x - 100.0f, bodyHeight});
    // Subtracting half the body height fixes the text's upper edge 150 below the panel's top,
    // whatever its height. With top 260 and a body height of 80 the centre is at 70 and the upper
    // edge at 110.
    body->rectTransform()->SetAnchoredPosition({0.0f, top - 150.0f - bodyHeight * 0.5f});
    LocalizeLabel(body, bodyKey);
    return out;
}

}  // namespace game
