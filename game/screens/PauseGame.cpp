/*
 * Pauses and resumes the game from one key, letting open windows use that key first. Each press
 * does one thing: it closes the inventory, or else the inspector, or else switches the pause.
 * Pause saves three shared permission flags before clearing them and Unpause puts them back, so
 * the two have to alternate.
 */
#include "game/screens/PauseGame.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/PutSoil.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/screens/PauseMenuButton.h"
#include "game/screens/RewardedVideoClip.h"
#include "game/session/PrefKeys.h"

namespace game {

bool PauseGame::canPauseGame = true;

namespace {
engine::StaticReset g_reset([] {
    PauseGame::canPauseGame = true;
});
}

PauseGame::PauseGame() : pauseKey(static_cast<int>(engine::KeyCode::Escape)) {}

void PauseGame::Awake() {
    // The first child is taken as the holder of the pause buttons; with no children the field
    // keeps its earlier value.
    if (transform()->childCount() > 0) guiButtonsHolder = transform()->GetChild(0)->gameObject();
}

void PauseGame::Update() {
    if (!engine::Input::GetKeyDown(static_cast<engine::KeyCode>(pauseKey)) || !canPauseGame) return;
    // A rewarded video on top takes the back key for itself (it closes the video).
    if (RewardedVideoClip::AnyPlaying()) return;
    // An open window takes the press even if its manager reference is empty; in that case nothing
    // closes, and the game does not pause either.
    if (GuiInventory::isInventoryOpen) {
        if (guiInventory) guiInventory->CloseInventoryAndSetRestValues();
    } else if (InspectItem::isNowInspectorOpen) {
        if (inspectorGuiManager) inspectorGuiManager->CloseInspector();
    } else if (isGamePaused) {
        Unpause();
    } else {
        Pause();
    }
}

void PauseGame::Pause() {
    engine::Time::SetTimeScale(0.0f);
    isGamePaused = true;
    // Saved rather than assumed true: a player who could not move before the pause still cannot
    // afterwards. A second Pause without an Unpause between would save the cleared flags and lose
    // the real ones.
    currentPlayerCanMove = PlayerMove::CanMove;
    currentPlayerCanMakeOtherAction = PlayerExactLook::canMakeOhterActions;
    currentPlayerCanUseInventory = GuiInventory::canUseInventory;
    PlayerMove::CanMove = false;
    PlayerExactLook::canMakeOhterActions = false;
    GuiInventory::canUseInventory = false;
    if (guiButtonsHolder) guiButtonsHolder->SetActive(true);
}

void PauseGame::Unpause() {
    // The speed comes from the stored setting, not from the scale before the pause, so a setting
    // changed while paused applies on resuming.
    engine::Time::SetTimeScale(static_cast<float>(
        engine::PlayerPrefs::GetInt(PrefKeys::TimeScaleSpeed, PrefKeys::TimeScaleSpeedDefault)));
    isGamePaused = false;
    // While soil is being put down the menu button is left as it is.
    if (!PutSoil::isPutingSoilNow && pauseMenuButton) pauseMenuButton->EnableButton();
    PlayerMove::CanMove = currentPlayerCanMove;
    PlayerExactLook::canMakeOhterActions = currentPlayerCanMakeOtherAction;
    GuiInventory::canUseInventory = currentPlayerCanUseInventory;
    if (guiButtonsHolder) guiButtonsHolder->SetActive(false);
}

void PauseGame::EnableMenuButton() {
    if (menuButton) menuButton->SetInteractable(true);
}

void PauseGame::DisableMenuButton() {
    if (menuButton) menuButton->SetInteractable(false);
}

}  // namespace game
