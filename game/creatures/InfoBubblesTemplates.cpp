/*
 * Builds the bubble canvas and the single bubble in code and registers both builders under the
 * paths that InfoBubblesCanvas declares. The canvas later instantiates the entry template once for
 * each bubble it shows, so RegisterAll has to run before the first refresh. UnregisterAll takes
 * both paths out again.
 */
#include "game/creatures/InfoBubblesTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/creatures/InfoBubbleEntry.h"
#include "game/creatures/InfoBubbleIcons.h"
#include "game/creatures/InfoBubblesCanvas.h"

namespace game {

namespace {

engine::GameObject* BuildCanvas(const InfoBubblesSystemSO* config) {
    engine::BuildScope build;
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("InfoBubblesCanvas");
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    // Room for the longest row: a refresh shows at most three bubbles, 3 * 64 + 2 * 10 = 212 units
    // of the 256.
    canvas->rectTransform()->SetSizeDelta({4 * InfoBubblesCanvas::BubbleSize, InfoBubblesCanvas::BubbleSize});
    // Tiny until it is put under its creature (a canvas unit would otherwise be a metre).
    canvas->transform()->SetLocalScale({0.0001f, 0.0001f, 0.0001f});
    auto* bubbles = canvas->gameObject()->AddComponent<InfoBubblesCanvas>();
    bubbles->infoBubblesSystemConfig = config;
    return canvas->gameObject();
}

// The background is the root and carries the button, with icon and ring as its children, so the
// pulse that scales the root moves all of them together.
engine::GameObject* BuildEntry() {
    engine::BuildScope build;
    constexpr float size = InfoBubblesCanvas::BubbleSize;
    // Few elements: every one is laid out and hit-tested each frame while its bubble shows.
    engine::Image* bg = engine::UiFactory::CreateImage("InfoBubbleEntry", nullptr);
    bg->rectTransform()->SetSizeDelta({size, size});
    auto* entry = bg->gameObject()->AddComponent<InfoBubbleEntry>();
    auto* button = bg->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(bg);
    entry->infoBubbleBg = bg;
    entry->infoBubbleButton = button;

    engine::Image* icon = engine::UiFactory::CreateImage("Icon", bg->transform());
    // Taps must reach the background, which is the button's target; the icon lies over it and
    // would otherwise catch them.
    icon->SetRaycastTarget(false);
    icon->rectTransform()->SetSizeDelta({size * 0.7f, size * 0.7f});
    entry->infoBubbleIcon = icon;

    engine::Image* ring = engine::UiFactory::CreateImage("UrgentRing", bg->transform(), {1, 1, 1, 1},
                                                         InfoBubbleIcons::Sprite("ring"));
    ring->SetRaycastTarget(false);
    // At 83.2 units the ring's hole has a radius of 0.4 * 83.2 = 33.3, just over the background's
    // half-width of 32, so it surrounds the bubble without covering it.
    ring->rectTransform()->SetSizeDelta({size * 1.3f, size * 1.3f});
    ring->gameObject()->SetActive(false);
    entry->urgentRing = ring;
    return bg->gameObject();
}

}  // namespace

void InfoBubblesTemplates::RegisterAll(const InfoBubblesSystemSO& config) {
    engine::Runtime& rt = engine::Runtime::Get();
    // The builder keeps this pointer and not a copy, so `config` must outlive the registration and
    // every canvas built from it.
    const InfoBubblesSystemSO* look = &config;
    rt.RegisterTemplate(InfoBubblesCanvas::TemplatePath, [look] { return BuildCanvas(look); });
    rt.RegisterTemplate(InfoBubblesCanvas::EntryTemplatePath, [] { return BuildEntry(); });
}

}  // namespace game

namespace game {

void InfoBubblesTemplates::UnregisterAll() {
    engine::Runtime::Get().UnregisterTemplate(InfoBubblesCanvas::TemplatePath);
    engine::Runtime::Get().UnregisterTemplate(InfoBubblesCanvas::EntryTemplatePath);
}

}  // namespace game
