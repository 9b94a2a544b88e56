/*
 * Registers and builds the opening scene: objects for the managers, two overlays, a title picture
 * and the start menu. Build runs once the runtime opens the registered scene, not at registration.
 * The start menu is created inactive and passed to ConsentScreen, which therefore has to come
 * last.
 */
#include "game/scenes/GlobalScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/ConsentScreen.h"
#include "game/screens/GlobalSystemsManager.h"
#include "game/screens/LoadingOverlay.h"
#include "game/screens/NoticeBanner.h"
#include "game/screens/RisingBubbles.h"
#include "game/screens/TankPicture.h"
#include "game/screens/StartOfGameMenu.h"
#include "game/services/CrashReporterInit.h"
#include "game/services/RateAppManager.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

// Must run before the scene is opened by name; it only stores the builder.
void GlobalScene::Register() {
    engine::Runtime::Get().RegisterScene(Name, [] { Build(); });
}

void GlobalScene::Build() {
    engine::GameObject* systems = engine::GameObject::Create("GlobalSystemsManager");
    auto* global = systems->AddComponent<GlobalSystemsManager>();
    // The rating component shares the manager's object, and the manager reaches it through this
    // pointer.
    global->rateAppManager = systems->AddComponent<RateAppManager>();
    systems->AddComponent<CrashReporterInit>();
    engine::GameObject::Create("SavedValueBetweenScenes")->AddComponent<SavedValueBetweenScenes>();
    LoadingOverlay::Build();
    NoticeBanner::Build();

    // What shows for the moment before the loading screen covers it: the game's name over its tank.
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Title", 0);
    // Created ahead of the light and the title, so it is the canvas's first child and they come
    // after it. The bubbles are children of this image and belong to its area.
    engine::Image* water = engine::UiFactory::CreateImage("Backdrop", canvas->transform(), engine::Color::white(),
                                                          TankPicture::Scene());
    water->rectTransform()->Stretch();
    RisingBubbles::Add(water->transform(), 20);
    engine::Image* light = engine::UiFactory::CreateImage("Light", canvas->transform(), {0.55f, 0.85f, 0.88f, 0.22f},
                                                          LoadingOverlay::SoftGlow());
    light->rectTransform()->SetSizeDelta({1900.0f, 1300.0f});
    light->rectTransform()->SetAnchoredPosition({0.0f, 120.0f});
    engine::Text* title = engine::UiFactory::CreateText("GameTitle", canvas->transform(), "Aquarium", 120.0f,
                                                        {0.94f, 0.98f, 0.98f, 1});
    title->SetFontStyle(engine::FontStyle::Bold);
    title->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->rectTransform()->SetSizeDelta({1400.0f, 200.0f});
    title->rectTransform()->SetAnchoredPosition({0.0f, 80.0f});

    // The start menu waits for the consent flow.
    engine::GameObject* start = engine::GameObject::Create("StartOfGameMenu");
    start->AddComponent<StartOfGameMenu>();
    // Inactive before ConsentScreen receives it, so the menu is not running while consent is still
    // open.
    start->SetActive(false);
    ConsentScreen::Build(start);
}

}  // namespace game
