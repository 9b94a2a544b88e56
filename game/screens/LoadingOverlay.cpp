#include "game/screens/LoadingOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/Crossfade.h"
#include "game/screens/SceneTransitionManager.h"

namespace game {

SceneTransitionManager* LoadingOverlay::Build() {
    engine::BuildScope build;
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("SceneTransitionManager", SortingOrder);
    engine::GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);

    // A deep water colour, lighter towards the top, so the loading screen already feels like the tank.
    engine::Image* backdrop = engine::UiFactory::CreateImage("Backdrop", root->transform(), {0.04f, 0.13f, 0.17f, 1.0f});
    backdrop->rectTransform()->Stretch();
    engine::Image* glow = engine::UiFactory::CreateImage("Glow", root->transform(), {0.10f, 0.32f, 0.38f, 0.55f},
                                                         engine::ProceduralSprites::Circle());
    glow->SetRaycastTarget(false);
    glow->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    glow->rectTransform()->SetSizeDelta({1700.0f, 1100.0f});
    glow->rectTransform()->SetAnchoredPosition({0.0f, 160.0f});

    engine::Text* label = engine::UiFactory::CreateText("LoadingText", root->transform(), "", 56.0f,
                                                        {0.93f, 0.97f, 0.98f, 1.0f});
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    label->rectTransform()->SetSizeDelta({1200.0f, 90.0f});
    label->rectTransform()->SetAnchoredPosition({0.0f, -300.0f});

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
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->SetPivot({0.0f, 0.5f});
    fillRect->SetSizeDelta({0.0f, -20.0f});
    fillRect->SetAnchoredPosition({12.0f, 0.0f});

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
