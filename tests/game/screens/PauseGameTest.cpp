// The back key and the pause screen: order of what it closes, the three switches saved and given
// back exactly, the developer time scale, and the exit button that saves, fades and quits.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/PutSoil.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/screens/LoadingOverlay.h"
#include "game/screens/PauseGame.h"
#include "game/screens/PauseMenuButton.h"

namespace game {
namespace {

// Presses the back key through scripted input and checks what PauseGame closes, freezes and gives
// back. SetUp wires it to a shop, an inspector and an exit button under one root, with the pause
// screen as the first child. The pause state and the three switches are static members shared
// between classes, so Now and Set read and write them as one value. Pausing stores the switches
// and stops time; unpausing restores both. Frames last 1/60 of a second, which the timing of the
// exit case depends on.
class PauseGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        script = &engine::InputSystem::UseScript();
        engine::GameObject* root = engine::GameObject::Create("PauseGame");
        // Must be created before the exit object: PauseGame takes its first child as the screen to
        // show and hide.
        screen = engine::GameObject::Create("PauseScreen", root->transform());
        screen->SetActive(false);
        engine::GameObject* exitObject = engine::GameObject::Create("Exit", root->transform());
        exit = exitObject->AddComponent<PauseMenuButton>();
        exit->menuButton = engine::UiFactory::CreateButton("ExitButton", exitObject->transform(), "Exit");
        inventory = engine::GameObject::Create("Shop")->AddComponent<GuiInventory>();
        inspector = engine::GameObject::Create("Inspector")->AddComponent<InspectorGuiManager>();
        pause = root->AddComponent<PauseGame>();
        // The references are filled in before the first frame runs, so they are there when the
        // component starts.
        pause->guiInventory = inventory;
        pause->inspectorGuiManager = inspector;
        pause->pauseMenuButton = exit;
        runner.RunFrames(1);
    }
    void PressBack() {
        script->Next().KeyPress(engine::KeyCode::Escape);
        runner.RunFrames(2);
    }
    struct Flags {
        bool canMove, canAct, canShop;
        // Compares member by member, so a whole set of switches can be checked in one EXPECT_EQ.
        bool operator==(const Flags&) const = default;
    };
    static Flags Now() {
        return {PlayerMove::CanMove, PlayerExactLook::canMakeOhterActions, GuiInventory::canUseInventory};
    }
    static void Set(Flags f) {
        PlayerMove::CanMove = f.canMove;
        PlayerExactLook::canMakeOhterActions = f.canAct;
        GuiInventory::canUseInventory = f.canShop;
    }

    engine::HeadlessRunner runner{1.0f / 60.0f};
    engine::ScriptedInput* script = nullptr;
    engine::GameObject* screen = nullptr;
    PauseGame* pause = nullptr;
    PauseMenuButton* exit = nullptr;
    GuiInventory* inventory = nullptr;
    InspectorGuiManager* inspector = nullptr;
};

TEST_F(PauseGameTest, PauseScreenIsTheFirstChild) { EXPECT_EQ(pause->guiButtonsHolder.get(), screen); }

TEST_F(PauseGameTest, BackKeyPausesAndUnpausesRestoringExactlyTheSwitchesHeldBefore) {
    // Mixed and all-off sets are needed here: an unpause that simply turned everything on would
    // pass with the first row and fail with {false, true, false}.
    const Flags before[] = {{true, true, true}, {false, true, false}, {true, false, true}, {false, false, false}};
    for (const Flags f : before) {
        Set(f);
        PressBack();
        EXPECT_TRUE(PauseGame::isGamePaused);
        EXPECT_TRUE(pause->CheckIsGamePaused());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        // While paused all three are off, whatever they were before.
        EXPECT_EQ(Now(), (Flags{false, false, false}));
        EXPECT_TRUE(screen->activeSelf());

        PressBack();
        EXPECT_FALSE(PauseGame::isGamePaused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(Now(), f);
        EXPECT_FALSE(screen->activeSelf());
    }
}

TEST_F(PauseGameTest, UnpauseUsesTheDeveloperTimeScale) {
    // The stored scale replaces the normal 1 on leaving the pause; in the case above, without this
    // setting, unpausing gives 1.
    engine::PlayerPrefs::SetInt("TimeScaleSpeed", 3);
    pause->Pause();
    pause->Unpause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3.0f);
}

// One press closes one thing. With both open, the first press must leave the inspector alone, and
// the game pauses only when nothing is left to close.
TEST_F(PauseGameTest, BackKeyClosesTheShopFirstThenTheInspectorThenPauses) {
    GuiInventory::isInventoryOpen = true;
    InspectItem::isNowInspectorOpen = true;
    PressBack();
    EXPECT_FALSE(GuiInventory::isInventoryOpen);
    EXPECT_TRUE(InspectItem::isNowInspectorOpen);
    EXPECT_FALSE(PauseGame::isGamePaused);
    PressBack();
    EXPECT_FALSE(InspectItem::isNowInspectorOpen);
    EXPECT_FALSE(PauseGame::isGamePaused);
    PressBack();
    EXPECT_TRUE(PauseGame::isGamePaused);
}

// The ban is checked before anything else the key does, so even an open shop stays open.
TEST_F(PauseGameTest, BackKeyDoesNothingWhilePausingIsForbidden) {
    PauseGame::canPauseGame = false;
    GuiInventory::isInventoryOpen = true;
    PressBack();
    EXPECT_FALSE(PauseGame::isGamePaused);
    EXPECT_TRUE(GuiInventory::isInventoryOpen);
}

TEST_F(PauseGameTest, LeavingThePauseMakesTheExitButtonPressableUnlessSoilIsPoured) {
    // Starts switched off, so that only leaving the pause can turn it on. The first round, with
    // soil being poured, must leave it off; the second must turn it on.
    exit->menuButton->SetInteractable(false);
    PutSoil::isPutingSoilNow = true;
    pause->Pause();
    pause->Unpause();
    EXPECT_FALSE(exit->menuButton->interactable());
    PutSoil::isPutingSoilNow = false;
    pause->Pause();
    pause->Unpause();
    EXPECT_TRUE(exit->menuButton->interactable());
}

TEST_F(PauseGameTest, MenuButtonSwitch) {
    // SetUp leaves this button unset, so the other cases also show that pausing works without one.
    pause->menuButton = engine::UiFactory::CreateButton("Menu", pause->transform(), "II");
    pause->DisableMenuButton();
    EXPECT_FALSE(pause->menuButton->interactable());
    pause->EnableMenuButton();
    EXPECT_TRUE(pause->menuButton->interactable());
}

// Exit saves at once but quits only after the overlay has covered the screen. The game is paused
// at the time, so a fade that ran on scaled time would stand still and never reach the quit.
TEST_F(PauseGameTest, ExitSavesThenQuitsOnceTheScreenIsCoveredEvenWhilePaused) {
    LoadingOverlay::Build();
    auto* saves = engine::GameObject::Create("Saves")->AddComponent<DesignerSaveManager>();
    // 70 frames at 1/60 of a second make about 1.17 seconds.
    runner.RunFrames(70);  // past the first second, when saving is allowed
    pause->Pause();
    engine::LogCapture log;
    exit->ExitGame();
    // A save sets this timer back to zero; after more than a second of running, zero means that
    // one has just happened.
    EXPECT_FLOAT_EQ(saves->_timeFromLastSave, 0.0f) << "the save ran";
    EXPECT_FALSE(engine::Application::quitRequested());
    // Half a second into the fade the game must still be running. The 35 frames after that bring
    // the total to 65, about 1.08 seconds, by which time the quit must have been requested.
    runner.RunFrames(30);
    EXPECT_FALSE(engine::Application::quitRequested());
    runner.RunFrames(35);
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace game
