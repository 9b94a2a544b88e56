// The small screen components: the picture viewer's shared, wrapping index, the credits windows,
// the news text, the back key on the day summary, the screenshot logo and the community link.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedTexts.h"
#include "game/screens/CloseNewDayESCHOlder.h"
#include "game/screens/CreditsManager.h"
#include "game/screens/DiscordButton.h"
#include "game/screens/EndProloguePhotoManager.h"
#include "game/screens/NewsPopupManager.h"
#include "game/screens/ScreenShootLogo.h"

namespace game {
namespace {

// The index is a static member, so viewers have no position of their own, and it wraps at both
// ends of imageArray. The second viewer is given the same pictures but no currentEndImage, so
// stepping also has to work where no image is set.
TEST(EndProloguePhotoManager, PicturesWrapBothWaysAndTheIndexIsShared) {
    auto* image = engine::GameObject::Create("Picture")->AddComponent<engine::Image>();
    auto* viewer = engine::GameObject::Create("Viewer")->AddComponent<EndProloguePhotoManager>();
    viewer->currentEndImage = image;
    for (int i = 0; i < 3; ++i) viewer->imageArray.push_back(engine::Sprite::Create(nullptr, {}, "p" + std::to_string(i)));
    auto* other = engine::GameObject::Create("Other viewer")->AddComponent<EndProloguePhotoManager>();
    other->imageArray = viewer->imageArray;

    // From index 0 the steps run 1, 2, then past the end to 0, then back past the start to 2, 1, 0
    // and 2 again. Both wraps are covered, and the list ends on 2 so that the other viewer's next
    // step has to wrap too.
    const struct {
        bool next;
        int index;
    } steps[] = {{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}, {false, 0}, {false, 2}};
    for (const auto& s : steps) {
        s.next ? viewer->GoToNextScreen() : viewer->BackToLastScreen();
        EXPECT_EQ(EndProloguePhotoManager::currentImageNumber, s.index);
        EXPECT_EQ(image->sprite()->name, "p" + std::to_string(s.index));
    }
    // The shared index stands at 2, so one step gives 0. An index kept per viewer would give 1
    // here.
    other->GoToNextScreen();  // carries on from where the first one stopped
    EXPECT_EQ(EndProloguePhotoManager::currentImageNumber, 0);
}

// The manager is handed only the menu. It fills in its two windows itself, so the children have to
// exist before the component is added.
TEST(CreditsManager, SwapsItsTwoWindowsAndGivesTheMenuBack) {
    engine::GameObject* root = engine::GameObject::Create("Credits");
    engine::GameObject* credits = engine::GameObject::Create("CreditsWindow", root->transform());
    engine::GameObject* attributions = engine::GameObject::Create("Attributions", root->transform());
    attributions->SetActive(false);
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    menu->SetActive(false);
    // Attributions is already inactive at this point, so the manager's lookup must find inactive
    // children as well.
    auto* manager = root->AddComponent<CreditsManager>();
    manager->menuButtons = menu;
    EXPECT_EQ(manager->creditsWindow.get(), credits);
    EXPECT_EQ(manager->attributionsWindow.get(), attributions);
    manager->ShowAttributionLabel();
    EXPECT_FALSE(credits->activeSelf());
    EXPECT_TRUE(attributions->activeSelf());
    manager->HideAttributionLabel();
    EXPECT_TRUE(credits->activeSelf());
    EXPECT_FALSE(attributions->activeSelf());
    // The menu has been inactive since it was created, so this call is what turns it on. Both
    // windows are off afterwards.
    manager->HideCreditsWindow();
    EXPECT_FALSE(credits->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
}

// A known key shows its localized text. A key without a text is shown as the key itself between >
// and <, so a missing entry is visible on screen instead of leaving the field blank.
TEST(NewsPopupManager, ShowsTheTextOfAKey) {
    auto* news = engine::GameObject::Create("News")->AddComponent<NewsPopupManager>();
    news->popupText = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    news->SetNewText("TextCancel");
    EXPECT_EQ(news->popupText->text(), LocalizedTexts::Get("TextCancel"));
    news->SetNewText2("NoSuchNews");
    EXPECT_EQ(news->popupText->text(), ">NoSuchNews<");
}

// Both components poll the scripted keys as frames run. The logo object starts active and the
// first frame hides it. It is showing after five frames in all and gone again after the sixth.
TEST(ScreenKeys, BackKeyClosesTheDaySummaryAndF12ShowsTheLogoForOneFrame) {
    engine::ScriptedInput& script = engine::InputSystem::UseScript();
    auto* summary = engine::GameObject::Create("Summary")->AddComponent<CloseNewDayESCHOlder>();
    int closed = 0;
    summary->closeSummaryDayEvent.Add([&] { ++closed; });
    engine::GameObject* logo = engine::GameObject::Create("Logo");
    auto* stamp = engine::GameObject::Create("Stamp")->AddComponent<ScreenShootLogo>();
    stamp->logo = logo;
    engine::HeadlessRunner runner;

    script.At(1).KeyPress(engine::KeyCode::Escape);
    script.At(4).KeyPress(engine::KeyCode::F12);
    runner.RunFrames(1);
    EXPECT_FALSE(logo->activeSelf()) << "hidden unless F12 went down";
    runner.RunFrames(1);
    EXPECT_EQ(closed, 1);
    runner.RunFrames(3);
    EXPECT_TRUE(logo->activeSelf());
    runner.RunFrames(1);
    EXPECT_FALSE(logo->activeSelf());

    // Only while the summary is shown.
    summary->gameObject()->SetActive(false);
    // The same key that closed the summary before is pressed again, now with its object inactive.
    // The count stays at 1 because an inactive component gets no update.
    script.Next().KeyPress(engine::KeyCode::Escape);
    runner.RunFrames(2);
    EXPECT_EQ(closed, 1);
}

// The handler takes the place of the real browser, so the link is caught in a string and nothing
// is opened.
TEST(DiscordButton, OpensItsLinkInTheBrowser) {
    std::string opened;
    engine::Application::SetOpenUrlHandler([&](const std::string& url) { opened = url; });
    auto* button = engine::GameObject::Create("Discord")->AddComponent<DiscordButton>();
    button->discordURL = "https://example.org/invite";
    button->OpenDiscordURL();
    EXPECT_EQ(opened, "https://example.org/invite");
}

}  // namespace
}  // namespace game
