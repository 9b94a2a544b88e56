/*
 * Leaves the game from the pause screen. ExitGame saves first, since nothing runs after the quit,
 * then hands translateToMenuEvent to the transition manager, which runs it once the screen is
 * covered. Start must have run before that, because it attaches the listener that quits.
 */
#include "game/screens/PauseMenuButton.h"

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/screens/SceneTransitionManager.h"

namespace game {

void PauseMenuButton::Start() {
    translateToMenuEvent = engine::Action<>();
    translateToMenuEvent.Add(
        [self = engine::Ref<PauseMenuButton>(this)] {
            if (self) self->ChangeSceneToBase();
        },
        this);
}

void PauseMenuButton::ExitGame() {
    if (DesignerSaveManager* save = DesignerSaveManager::designerSaveManager.get()) save->SaveGameValues();
    if (SceneTransitionManager* transition = SceneTransitionManager::Instance.get()) {
        transition->StartSceneTransition(translateToMenuEvent, false);
    } else {
        // With no transition manager there is no fade to wait for.
        ChangeSceneToBase();
    }
}

void PauseMenuButton::EnableButton() {
    if (menuButton) menuButton->SetInteractable(true);
}

void PauseMenuButton::ChangeSceneToBase() { engine::Application::Quit(); }

}  // namespace game
