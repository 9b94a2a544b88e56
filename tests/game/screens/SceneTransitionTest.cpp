// The loading overlay: fades on real time, the bar that never shrinks, the loading dots, and the
// long-lived single instances of the screens.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedTexts.h"
#include "game/persistence/LoadingProgress.h"
#include "game/screens/Crossfade.h"
#include "game/screens/GlobalSystemsManager.h"
#include "game/screens/LoadingOverlay.h"
#include "game/screens/SceneTransitionManager.h"
#include "game/screens/UIManager.h"

namespace game {
namespace {

// The fixture builds the overlay before each test and borrows raw pointers to its parts, so the
// tests read the canvas group, bar and label directly. Frames last a sixtieth of a second: 30
// frames land halfway through a one-second fade, and 62 end just past it, with two frames to
// spare. The transition tests call the manager or report through LoadingProgress, then step frames
// and look at the overlay. The two plain tests at the end use no fixture and check which instance
// stays when a second one is created.
class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = LoadingOverlay::Build();
        runner.RunFrames(1);
        crossfade = manager->crossfade.get();
        group = crossfade->myCanvasGroup.get();
        loadingText = crossfade->loadingText.get();
    }
    float BarWidth() const { return crossfade->progressBarFillRect->rect().width; }
    static std::string Loading() { return LocalizedTexts::Get("TextLoading"); }

    engine::HeadlessRunner runner{1.0f / 60.0f};
    SceneTransitionManager* manager = nullptr;
    Crossfade* crossfade = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* loadingText = nullptr;
};

// The bar, label and raycast blocking must change inside the call itself, since no frame has run
// when they are checked. Only the event waits for the fade.
TEST_F(SceneTransitionTest, StartCoversTheScreenBeforeTheEventRuns) {
    int raised = 0;
    engine::Action<> event;
    event.Add([&] { ++raised; });
    manager->StartSceneTransition(event, true);

    // The bar opens at a fifth of its full width: 0.2 of 1200 is 240.
    EXPECT_FLOAT_EQ(crossfade->currentProgress, 240.0f);
    EXPECT_FLOAT_EQ(BarWidth(), 240.0f);
    EXPECT_EQ(loadingText->text(), Loading() + "...");
    EXPECT_TRUE(loadingText->gameObject()->activeSelf());
    EXPECT_TRUE(crossfade->progressBarRoot->activeSelf());
    EXPECT_TRUE(group->blocksRaycasts());

    // Half a second in, alpha is near 0.5. The wide range leaves room for the shape of the fade,
    // but the event must not have run while the old scene still shows through.
    runner.RunFrames(30);
    EXPECT_GT(group->alpha(), 0.3f);
    EXPECT_LT(group->alpha(), 0.7f);
    EXPECT_EQ(raised, 0);
    runner.RunFrames(32);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(raised, 1);
    EXPECT_GE(crossfade->ProgressFraction(), 0.2f);
}

// With the time scale at zero, scaled time stands still, so a fade driven by it would stay at its
// start and the event would not come. Passing false asks for the cover without label and bar.
TEST_F(SceneTransitionTest, FadesRunWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    bool covered = false;
    engine::Action<> event;
    event.Add([&] { covered = true; });
    manager->StartSceneTransition(event, false);
    runner.RunFrames(62);
    EXPECT_TRUE(covered);
    EXPECT_FALSE(loadingText->gameObject()->activeSelf());
    EXPECT_FALSE(crossfade->progressBarRoot->activeSelf());
}

// The label starts with three dots, so the first step wraps to one dot. Samples are 60 frames
// apart, exactly one step, and the first is taken two frames past the second, which keeps each
// reading clear of the moment of change.
TEST_F(SceneTransitionTest, LoadingDotsCycleOncePerSecondWhileCovered) {
    manager->StartSceneTransition(engine::Action<>(), true);
    runner.RunFrames(62);
    const std::string base = Loading();
    std::vector<std::string> seen;
    for (int second = 0; second < 5; ++second) {
        seen.push_back(loadingText->text());
        runner.RunFrames(60);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{base + ".", base + "..", base + "...", base + ".", base + ".."}));
}

// No frame runs in this test, so each report has to reach the bar within the call.
TEST_F(SceneTransitionTest, TheBarOnlyGrowsDuringATransition) {
    manager->StartSceneTransition(engine::Action<>(), true);
    struct Step {
        float report;
        float expectedFraction;
    };
    // A report below the current fraction is ignored: 0.1 leaves the opening 0.2, 0.3 leaves 0.5
    // (600 wide), and the final 0 leaves the bar full.
    const Step steps[] = {{0.1f, 0.2f}, {0.5f, 0.5f}, {0.3f, 0.5f}, {0.75f, 0.75f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const Step& s : steps) {
        // Loading reports through LoadingProgress, as the save load and the catch-up do.
        LoadingProgress::Report(s.report);
        EXPECT_FLOAT_EQ(crossfade->ProgressFraction(), s.expectedFraction) << "after " << s.report;
        EXPECT_FLOAT_EQ(BarWidth(), 1200.0f * s.expectedFraction);
    }
    // The next transition starts again from a fifth.
    manager->StartSceneTransition(engine::Action<>(), true);
    // The bar stood at 1.0 here, so only a new start may lower it.
    EXPECT_FLOAT_EQ(crossfade->ProgressFraction(), 0.2f);
}

// The first 62 frames finish the fade-in, so the fade-out begins from full cover. Halfway out the
// label must still be there; hiding it and raising the event belong to the end of the fade.
TEST_F(SceneTransitionTest, EndFadesOutThenHidesTheLabelAndRaises) {
    manager->StartSceneTransition(engine::Action<>(), true);
    runner.RunFrames(62);
    int raised = 0;
    engine::Action<> event;
    event.Add([&] { ++raised; });
    manager->EndSceneTransition(event);
    runner.RunFrames(30);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(loadingText->gameObject()->activeSelf());
    runner.RunFrames(32);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(loadingText->gameObject()->activeSelf());
    EXPECT_FALSE(group->blocksRaycasts());

    // The dots stopped with the fade-out.
    const std::string frozen = loadingText->text();
    // Two seconds would bring two dot steps. In a cycle of three that cannot return to the same
    // text, so an equal label proves the dots stopped.
    runner.RunFrames(120);
    EXPECT_EQ(loadingText->text(), frozen);
}

// Ending through LoadingProgress takes no event and no manager pointer, yet it must start the same
// fade-out.
TEST_F(SceneTransitionTest, LoadingEndReachesTheOverlay) {
    manager->StartSceneTransition(engine::Action<>(), true);
    runner.RunFrames(62);
    LoadingProgress::End();
    runner.RunFrames(62);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// The new scene builds an overlay of its own, as a reloaded start scene would. The fixture's
// manager must stay the instance, and the newcomer has to take its Crossfade away with it, hence
// both counts.
TEST_F(SceneTransitionTest, OneOverlaySurvivesSceneLoadsAndASecondRemovesItself) {
    engine::Runtime::Get().RegisterScene("Other", [] { LoadingOverlay::Build(); });
    engine::Runtime::Get().LoadScene("Other");
    runner.RunFrames(2);
    EXPECT_EQ(SceneTransitionManager::Instance.get(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<SceneTransitionManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Crossfade>().size(), 1u);
}

TEST(GlobalSystemsManagerTest, AppliesTheStoredFrameRateOnce) {
    struct Case {
        int stored;  // 0: none stored
        int expected;
    };
    for (const Case c : {Case{0, 30}, Case{60, 60}, Case{15, 15}}) {
        // The reset clears the instance and the preferences of the previous case; otherwise the
        // new first object would count as a second one.
        engine::Runtime::Get().Reset();
        if (c.stored) engine::PlayerPrefs::SetInt("CurrentFPSValue", c.stored);
        auto* first = engine::GameObject::Create("GlobalSystemsManager")->AddComponent<GlobalSystemsManager>();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.expected);
        EXPECT_EQ(GlobalSystemsManager::Instance.get(), first);
        EXPECT_EQ(GlobalSystemsManager::CurrentFrameValue(), c.expected);

        // A second one (the start scene loaded again) leaves the first in charge.
        engine::PlayerPrefs::SetInt("CurrentFPSValue", 90);
        engine::GameObject* again = engine::GameObject::Create("GlobalSystemsManager 2");
        again->AddComponent<GlobalSystemsManager>();
        engine::HeadlessRunner().RunFrames(1);
        EXPECT_EQ(GlobalSystemsManager::Instance.get(), first);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.expected);
        EXPECT_EQ(engine::GameObject::Find("GlobalSystemsManager 2"), nullptr);
    }
}

// The duplicate must go with its whole object, not just its component, so the test looks both up
// by name after one frame.
TEST(UIManagerTest, SecondInstanceDestroysItsOwnObject) {
    auto* first = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    engine::GameObject::Create("UIManager 2")->AddComponent<UIManager>();
    engine::HeadlessRunner().RunFrames(1);
    EXPECT_EQ(UIManager::Instance.get(), first);
    EXPECT_EQ(engine::GameObject::Find("UIManager 2"), nullptr);
    EXPECT_NE(engine::GameObject::Find("UIManager"), nullptr);
}

}  // namespace
}  // namespace game
