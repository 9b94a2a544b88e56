/*
 * Asks before wiping the player's progress, then returns to the start scene. A click closes the
 * settings and opens the popup; cancelling reopens the settings, while confirming stops the save
 * manager, clears the preferences and starts the transition whose event loads the scene.
 */
#include "game/screens/ResetButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/localization/LocalizedTexts.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/screens/ConsentManager.h"
#include "game/screens/SceneTransitionManager.h"
#include "game/screens/SettingsButton.h"
#include "game/screens/SimplePopup.h"
#include "game/screens/StartOfGameMenu.h"
#include "game/screens/UIManager.h"
#include "game/session/PrefKeys.h"

namespace game {

ResetButton::ResetButton() {
    // Attached here and not in OnEnable, so the listener is still there after GoBackToGlobalScene
    // has switched the object off and OnDisable has dropped the click handler.
    translateToMenuEvent.Add([this] { ChangeSceneToBase(); }, this);
}

void ResetButton::OnEnable() {
    if (engine::Button* b = myButton.get()) b->onClick.Add([this] { OnResetButtonClicked(); }, this);
}

void ResetButton::OnDisable() {
    if (engine::Button* b = myButton.get()) b->onClick.RemoveOwner(this);
}

void ResetButton::OnResetButtonClicked() {
    if (SettingsButton* settings = settingsButton.get()) settings->HideSettings();
    UIManager* ui = UIManager::Instance.get();
    SimplePopup* popup = ui ? ui->SimplePopup() : nullptr;
    if (!popup) {
        engine::Log::Warning("No popup to ask before a progress reset; nothing was reset");
        return;
    }
    // The popup keeps these callbacks until it is answered, so they hold a checked reference and
    // do nothing if the button is gone by then.
    engine::Ref<ResetButton> self = this;
    popup->Show(LocalizedTexts::Get("TextResetTitle"), LocalizedTexts::Get("TextResetBody"), LocalizedTexts::Get("TextReset"),
                [self] {
                    if (self) self->OnResetConfirmed();
                },
                LocalizedTexts::Get("TextDontReset"),
                [self] {
                    if (self) self->OnResetCanceled();
                });
}

void ResetButton::OnResetConfirmed() {
    // Read before DeleteAll, which removes this key too; the answer is written back afterwards so
    // the player's consent outlives the reset.
    const bool accepted = ConsentManager::WasConsentAccepted();
    // The scene being left would otherwise write its tanks back on the way out.
    if (DesignerSaveManager* save = DesignerSaveManager::designerSaveManager.get()) {
        save->SetEnabled(false);
        engine::Destroy(save);
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(PrefKeys::WasConsentAccepted, accepted ? 1 : 0);
    GoBackToGlobalScene();
}

void ResetButton::OnResetCanceled() {
    if (SettingsButton* settings = settingsButton.get()) settings->ShowSettings();
}

void ResetButton::GoBackToGlobalScene() {
    // Off first: without an overlay the scene changes at once, and this object goes with it.
    gameObject()->SetActive(false);
    if (SceneTransitionManager* transition = SceneTransitionManager::Instance.get())
        transition->StartSceneTransition(translateToMenuEvent, false);
    else
        ChangeSceneToBase();
}

void ResetButton::ChangeSceneToBase() { engine::Runtime::Get().LoadScene(StartOfGameMenu::GlobalSceneName); }

}  // namespace game
