/*
 * Ties a toggle to the editor manager's unit flag, with a frame's wait in each direction. OnEnable
 * subscribes and starts the routine that copies the flag into the toggle; a change runs through
 * SetUseInch and SetFlagNextFrame to DirectSetUseInch.
 */
#include "game/screens/InchAndFarenheitManager.h"

#include "engine/ui/Toggle.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/UnitsDisplay.h"
#include "game/session/HudRefresh.h"

namespace game {

void InchAndFarenheitManager::OnEnable() {
    if (engine::Toggle* t = optionToggle.get()) t->onValueChanged.Add([this](bool on) { SetUseInch(on); }, this);
    StartCoroutine(ShowFlagNextFrame());
}

void InchAndFarenheitManager::OnDisable() {
    if (engine::Toggle* t = optionToggle.get()) t->onValueChanged.RemoveOwner(this);
}

engine::Routine InchAndFarenheitManager::ShowFlagNextFrame() {
    co_await engine::NextFrame();
    // Setting the toggle without notifying keeps this from coming back through SetUseInch as if
    // the player had changed it.
    if (AquariumEditorManager::aquariumEditorManager && optionToggle)
        optionToggle->SetIsOnWithoutNotify(AquariumEditorManager::aquariumEditorManager->isInchANdFahrenheitEnabled);
}

void InchAndFarenheitManager::SetUseInch(bool isUseInch) { StartCoroutine(SetFlagNextFrame(isUseInch)); }

engine::Routine InchAndFarenheitManager::SetFlagNextFrame(bool isUseInch) {
    co_await engine::NextFrame();
    DirectSetUseInch(isUseInch);
}

void InchAndFarenheitManager::DirectSetUseInch(bool isUseInch) {
    // Without an editor manager the choice is still stored and the HUD still refreshed.
    if (AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager)
        editor->isInchANdFahrenheitEnabled = isUseInch;
    UnitsDisplay::StoreImperial(isUseInch);
    HudRefresh::Request();
}

bool InchAndFarenheitManager::CheckIsInchEnable() const { return UnitsDisplay::Imperial(); }

}  // namespace game
