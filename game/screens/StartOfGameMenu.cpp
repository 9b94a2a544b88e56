/*
 * Works in both scenes and branches on the active scene's name, so StartDesignerGameSetup runs
 * first to load the game scene and again there to restore the save. In the first scene the call to
 * it travels through transportPlayerEvent, which the transition overlay is given to raise. The
 * static input flags shut in Start are opened again at the end of GiveControlBack.
 */
#include "game/screens/StartOfGameMenu.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/interaction/ObjectPlaceSetup.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/screens/PauseGame.h"
#include "game/screens/SceneTransitionManager.h"
#include "game/session/PrefKeys.h"
#include "game/session/ToolAction.h"

namespace game {

StartOfGameMenu::StartOfGameMenu() {
    // Invoke in Start finds its target by this string, so the two spellings must stay the same.
    RegisterMessage("StartDesignerMode", [this] { StartDesignerMode(); });
    RegisterMessage("StartDesignerGameSetup", [this] { StartDesignerGameSetup(); });
    RegisterMessage("ExitGame", [this] { ExitGame(); });
}

bool StartOfGameMenu::InGlobalScene() { return engine::Runtime::Get().activeSceneName() == GlobalSceneName; }

void StartOfGameMenu::Start() {
    CurrentToolAction::current = ToolAction::Empty;
    PauseGame::canPauseGame = false;
    PlayerExactLook::canMakeOhterActions = false;
    PlayerMove::CanMove = false;
    if (InGlobalScene()) {
        Invoke("StartDesignerMode", 0.1f);
    } else {
        StartDesignerGameSetup();
    }
}

void StartOfGameMenu::StartDesignerMode() {
    // The Ref is tested when the event fires, because this component may be gone by then.
    transportPlayerEvent.Add(
        [self = engine::Ref<StartOfGameMenu>(this)] {
            if (self) self->StartDesignerGameSetup();
        },
        this);
    if (SceneTransitionManager* transition = SceneTransitionManager::Instance.get()) {
        transition->StartSceneTransition(transportPlayerEvent, true);
    } else {
        // No overlay in this scene: go on as if it had covered the screen.
        transportPlayerEvent.Invoke();
    }
}

void StartOfGameMenu::StartDesignerGameSetup() {
    if (InGlobalScene()) {
        engine::Log::Info("Activate designer mode");
        engine::Runtime::Get().LoadScene(GameSceneName);
        return;
    }
    DesignerSaveManager* save = DesignerSaveManager::designerSaveManager.get();
    if (save) save->GetBaseAquariumList();
    if (save && engine::PlayerPrefs::HasKey(PrefKeys::DesignerSave)) {
        save->LoadGameValues();
    } else if (SceneTransitionManager* transition = SceneTransitionManager::Instance.get()) {
        // This branch also serves a scene without a save manager, where no load would end the
        // loading screen.
        transition->UpdateProgressBarValue(1.0f);
        transition->EndSceneTransition();
    }
    // A later raise of the event must not run the setup again.
    transportPlayerEvent.Clear();
    StartCoroutine(GiveControlBack());
}

engine::Routine StartOfGameMenu::GiveControlBack() {
    co_await engine::WaitForSeconds(0.1f);
    // Raised before the flags open, so its listeners start while the player still cannot act.
    ObjectPlaceSetup::startDesignerGameEvent.Raise();
    PlayerExactLook::canMakeOhterActions = true;
    PlayerMove::EnableMove();
    PauseGame::canPauseGame = true;
}

void StartOfGameMenu::ExitGame() { engine::Application::Quit(); }

}  // namespace game
