// The start sequence in both scenes: what it forbids and when it gives control back, the fade to
// the loading screen and the load of "GameScene", and the fade-in without a save.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/interaction/ObjectPlaceSetup.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/LoadingProgress.h"
#include "game/screens/Crossfade.h"
#include "game/screens/LoadingOverlay.h"
#include "game/screens/PauseGame.h"
#include "game/screens/SceneTransitionManager.h"
#include "game/screens/StartOfGameMenu.h"
#include "game/session/ToolAction.h"

namespace game {
namespace {

// The three permissions the start sequence takes away and gives back, held as one value so that a
// check covers them together. The order is pause, act, move.
struct Flags {
    bool canPause, canAct, canMove;
    bool operator==(const Flags&) const = default;
};
// Reads the static flags at the moment of the call. The result is a copy and does not follow later
// changes.
Flags Now() { return {PauseGame::canPauseGame, PlayerExactLook::canMakeOhterActions, PlayerMove::CanMove}; }

// Counts how often the game scene was built. It lives outside the scenes because their objects are
// replaced on a load, and SetUp sets it back to 0 for each test.
int g_gameSceneBuilds = 0;

// The two scenes reduced to what the start sequence talks to.
void RegisterScenes() {
    // Registering only stores the builders. Nothing is created until a test loads a scene by name.
    auto& rt = engine::Runtime::Get();
    rt.RegisterScene("GlobalScene", [] {
        LoadingOverlay::Build();
        engine::GameObject::Create("StartOfGameMenu")->AddComponent<StartOfGameMenu>();
    });
    // This scene builds a loading overlay too, so that it can be opened directly. When it is
    // reached from GlobalScene the earlier overlay is still alive, and one SceneTransitionManager
    // must remain.
    rt.RegisterScene("GameScene", [] {
        ++g_gameSceneBuilds;
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        auto* roster = managers->AddComponent<AquariumsManager>();
        auto* factory = managers->AddComponent<NewAquariumsManager>();
        // The factory and the save manager must share one roster, or tanks made by a load would
        // not be in the list the other one uses.
        factory->aquariumsManager = roster;
        auto* saves = managers->AddComponent<DesignerSaveManager>();
        saves->aquariumsManager = roster;
        saves->newAquariumsManager = factory;
        LoadingOverlay::Build();
        engine::GameObject::Create("StartOfGameMenu")->AddComponent<StartOfGameMenu>();
    });
}

// Registers the scenes but loads none, so that each test can first prepare a save, an event
// handler or extra objects.
class StartSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_gameSceneBuilds = 0;
        script = &engine::InputSystem::UseScript();
        RegisterScenes();
        // Starts with a tool in hand, so that the later check for Empty proves the start sequence
        // cleared it.
        CurrentToolAction::current = ToolAction::CleanGlass;
    }
    // Looks the overlay up on each call instead of keeping a pointer. Call it only after a scene
    // has been loaded, since Instance comes from the overlay that the scene builds.
    float OverlayAlpha() const {
        return SceneTransitionManager::Instance->crossfade->myCanvasGroup->alpha();
    }
    // At 60 frames a second, 6 frames are 0.1 s and 60 frames are one second. The frame counts in
    // the tests rest on this step.
    engine::HeadlessRunner runner{1.0f / 60.0f};
    engine::ScriptedInput* script = nullptr;
};

// The wait and the fade take 1.1 s, about 66 frames. After 61 frames the overlay is roughly nine
// tenths opaque and the game scene is not built yet. After 71 frames it has been built once.
TEST_F(StartSequenceTest, GlobalSceneFadesToTheLoadingScreenThenOpensTheGameScene) {
    engine::LogCapture log;
    engine::Runtime::Get().LoadScene("GlobalScene");
    runner.RunFrames(1);
    EXPECT_EQ(CurrentToolAction::current, ToolAction::Empty);
    EXPECT_EQ(Now(), (Flags{false, false, false}));

    // 0.1 s, then a second of fade; the game scene opens once the screen is covered.
    runner.RunFrames(60);
    EXPECT_EQ(g_gameSceneBuilds, 0);
    EXPECT_GT(OverlayAlpha(), 0.8f);
    EXPECT_TRUE(SceneTransitionManager::Instance->crossfade->loadingText->gameObject()->activeSelf());
    runner.RunFrames(10);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Activate designer mode"));
    EXPECT_EQ(g_gameSceneBuilds, 1);
    EXPECT_EQ(engine::Runtime::Get().activeSceneName(), "GameScene");
    EXPECT_EQ(engine::FindObjectsOfType<SceneTransitionManager>().size(), 1u) << "the long-lived overlay stays";
}

// Presses the back key every sixth frame from 2 to 74, so presses fall in the wait, in the fade
// and after the scene change. None of them may pause the game.
TEST_F(StartSequenceTest, BackKeyDoesNothingWhileTheStartSequenceRuns) {
    engine::Runtime::Get().LoadScene("GlobalScene");
    auto* pauseObject = engine::GameObject::Create("PauseGame");
    engine::GameObject::Create("PauseScreen", pauseObject->transform())->SetActive(false);
    pauseObject->AddComponent<PauseGame>();
    // Without this the pause object would go away with GlobalScene, and the later presses would
    // reach nobody.
    engine::DontDestroyOnLoad(pauseObject);
    for (int frame = 2; frame < 80; frame += 6) script->At(frame).KeyPress(engine::KeyCode::Escape);
    runner.RunFrames(80);
    EXPECT_FALSE(PauseGame::isGamePaused);
}

// Without a save there is nothing to wait for, so the bar is full and the fade already runs on the
// first frame of the game scene's sequence. Control is still withheld on that frame.
TEST_F(StartSequenceTest, GameSceneWithoutASaveFadesInAtOnceWithAFullBarAndGivesControlBack) {
    bool placed = false;
    ObjectPlaceSetup::startDesignerGameEvent.Add([&] { placed = true; });
    engine::Runtime::Get().LoadScene("GlobalScene");
    runner.RunFrames(71);
    ASSERT_EQ(engine::Runtime::Get().activeSceneName(), "GameScene");
    runner.RunFrames(1);  // the game scene's start sequence starts
    Crossfade* fade = SceneTransitionManager::Instance->crossfade.get();
    EXPECT_FLOAT_EQ(fade->ProgressFraction(), 1.0f);
    EXPECT_TRUE(fade->IsFading());
    EXPECT_EQ(Now(), (Flags{false, false, false}));

    // Seven frames are about 0.117 s, just past the 0.1 s wait. The placing event has been raised
    // and the three flags are back, while the movement lock is set, so keys held during loading do
    // not count as a fresh move.
    runner.RunFrames(7);  // 0.1 s after the setup
    EXPECT_TRUE(placed);
    EXPECT_EQ(Now(), (Flags{true, true, true}));
    EXPECT_TRUE(PlayerMove::_lockMovementTillNoInput);
    runner.RunFrames(60);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
}

// Opens the game scene directly with a save that holds no tanks. Even an empty load has to report
// its end, or the loading screen would wait for good.
TEST_F(StartSequenceTest, GameSceneWithAnEmptySaveEndsTheLoadingScreenThroughTheLoad) {
    // The save time is itself a JSON string stored inside a string, hence the escaped quotes
    // around the date.
    engine::PlayerPrefs::SetString("TestDesignerSave",
                                   R"({"aquariumsDatas":[],"saveTimeJson":"\"2026-03-01T10:00:00.000Z\""})");
    engine::Runtime::Get().LoadScene("GameScene");
    runner.RunFrames(3);
    EXPECT_GE(LoadingProgress::EndCount(), 1);
    EXPECT_FLOAT_EQ(SceneTransitionManager::Instance->crossfade->ProgressFraction(), 1.0f);
}

}  // namespace
}  // namespace game
