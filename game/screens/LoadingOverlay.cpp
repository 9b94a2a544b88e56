/*
 * Paints two textures in code and assembles the loading canvas. WaterGradient and SoftGlow each
 * paint their sprite on the first call and hand out the same one afterwards. Build creates the
 * parts from back to front (picture and bubbles, glow, title, label, bar), gives the changing ones
 * to a Crossfade, and gives that to the SceneTransitionManager it returns.
 */
#include "game/screens/LoadingOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/Crossfade.h"
#include "game/screens/RisingBubbles.h"
#include "game/screens/TankPicture.h"
#include "game/screens/SceneTransitionManager.h"

namespace game {

engine::SpritePtr LoadingOverlay::WaterGradient() {
    static engine::SpritePtr sprite;
    // The registered reset drops the cached sprite, and the next call then paints a new one.
    static engine::StaticReset reset([] { sprite = nullptr; });
    if (sprite) return sprite;
    const int h = 256;
    // The colour changes only with height, so two identical columns are enough; the sprite is
    // stretched sideways where it is used.
    std::vector<engine::Color32> pixels(static_cast<size_t>(h) * 2);
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);  // 0 at the bottom
        // Squaring t keeps the lower part dark for longer: halfway up, t * t is about 0.25, only a
        // quarter of the way to the lighter colour.
        const engine::Color c = engine::Color::Lerp({0.02f, 0.07f, 0.10f, 1}, {0.08f, 0.27f, 0.32f, 1}, t * t);
        pixels[static_cast<size_t>(y) * 2] = pixels[static_cast<size_t>(y) * 2 + 1] = engine::Color32(c);
    }
    auto texture = engine::Texture2D::FromPixels(2, h, std::move(pixels));
    texture->Apply();
    sprite = engine::Sprite::Create(texture);
    return sprite;
}

engine::SpritePtr LoadingOverlay::SoftGlow() {
    static engine::SpritePtr sprite;
    static engine::StaticReset reset([] { sprite = nullptr; });
    if (sprite) return sprite;
    const int n = 128;
    std::vector<engine::Color32> pixels(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to the range -1 to 1. The half-pixel offset keeps the glow
            // symmetrical: column 0 gives about -0.992 and column 127 about 0.992.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            // The corners lie about 1.4 from the centre. Without the limit of 1 the formula below
            // would rise again past the rim and leave the corners visible.
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // The curve is flat at the centre as well as at the rim, so neither shows an edge. At
            // r = 0.5 it gives 0.25 * 2 = 0.5, stored as alpha 127.
            const float a = (1 - r) * (1 - r) * (1 + 2 * r);  // smooth to zero at the rim
            // The pixels are plain white and only alpha varies, so the colour of the glow comes
            // from the image that uses the sprite.
            pixels[static_cast<size_t>(y) * n + x] = engine::Color32(255, 255, 255, static_cast<uint8_t>(a * 255));
        }
    }
    auto texture = engine::Texture2D::FromPixels(n, n, std::move(pixels));
    texture->Apply();
    sprite = engine::Sprite::Create(texture);
    return sprite;
}

SceneTransitionManager* LoadingOverlay::Build() {
    engine::BuildScope build;
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("SceneTransitionManager", SortingOrder);
    engine::GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The overlay starts invisible, and it must not block raycasts in that state or it would
    // swallow clicks meant for the scene beneath it.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);

    // A planted tank seen through the glass, bubbles rising over it, a soft pool of light in the middle.
    engine::Image* backdrop = engine::UiFactory::CreateImage("Backdrop", root->transform(), engine::Color::white(),
                                                             TankPicture::Scene());
    backdrop->rectTransform()->Stretch();
    RisingBubbles::Add(backdrop->transform(), 28);
    engine::Image* glow = engine::UiFactory::CreateImage("Glow", root->transform(), {0.55f, 0.85f, 0.88f, 0.22f},
                                                         LoadingOverlay::SoftGlow());
    glow->SetRaycastTarget(false);
    glow->rectTransform()->SetSizeDelta({1900.0f, 1300.0f});
    glow->rectTransform()->SetAnchoredPosition({0.0f, 120.0f});
    engine::Text* title = engine::UiFactory::CreateText("Title", root->transform(), "Aquarium", 120.0f,
                                                        {0.93f, 0.98f, 0.98f, 0.92f});
    title->SetFontStyle(engine::FontStyle::Bold);
    title->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->SetRaycastTarget(false);
    title->rectTransform()->SetSizeDelta({1400.0f, 200.0f});
    title->rectTransform()->SetAnchoredPosition({0.0f, 80.0f});

    engine::Text* label = engine::UiFactory::CreateText("LoadingText", root->transform(), "", 56.0f,
                                                        {0.93f, 0.97f, 0.98f, 1.0f});
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    label->rectTransform()->SetSizeDelta({1200.0f, 90.0f});
    label->rectTransform()->SetAnchoredPosition({0.0f, -290.0f});

    // The bar: a translucent rounded frame 1200 wide inside, with a fill growing from the left.
    engine::Image* frame = engine::UiFactory::CreateImage("ProgressBar", root->transform(), {1.0f, 1.0f, 1.0f, 0.16f},
                                                          engine::ProceduralSprites::RoundedRect(16));
    frame->SetType(engine::Image::Type::Sliced);
    frame->SetRaycastTarget(false);
    frame->rectTransform()->SetSizeDelta({1224.0f, 44.0f});
    frame->rectTransform()->SetAnchoredPosition({0.0f, -380.0f});
    engine::Image* fill = engine::UiFactory::CreateImage("Fill", frame->transform(), {0.45f, 0.86f, 0.90f, 1.0f},
                                                         engine::ProceduralSprites::RoundedRect(12));
    fill->SetType(engine::Image::Type::Sliced);
    fill->SetRaycastTarget(false);
    engine::RectTransform* fillRect = fill->rectTransform();
    // The fill is anchored to the frame's left edge over its full height, with its pivot on the
    // left, so a change of width moves only the right end.
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->SetPivot({0.0f, 0.5f});
    // With stretched anchors the height is relative to the frame: 44 - 20 leaves 24, a margin of
    // 10 above and below. The width starts at 0, an empty bar.
    fillRect->SetSizeDelta({0.0f, -20.0f});
    // The 12 units on the left are matched on the right when the fill reaches 1200 in the 1224
    // wide frame.
    fillRect->SetAnchoredPosition({12.0f, 0.0f});

    // The crossfade gets the references to everything that changes during loading; the manager is
    // given only the crossfade.
    auto* crossfade = root->AddComponent<Crossfade>();
    crossfade->myCanvasGroup = group;
    crossfade->progressBarFillRect = fillRect;
    crossfade->loadingText = label;
    crossfade->progressBarRoot = frame->gameObject();
    auto* manager = root->AddComponent<SceneTransitionManager>();
    manager->crossfade = crossfade;
    return manager;
}

}  // namespace game
