/*
 * Polls the mouse every frame and empties the equipped item on a press of button 1. An unset
 * cleaning flag counts as not cleaning.
 */
#include "game/interaction/ItemsController.h"

#include "engine/input/Input.h"
#include "game/data/ItemInstance.h"

namespace game {

void ItemsController::Update() {
    if (_isGlassCleaningModeActive && _isGlassCleaningModeActive->Value()) return;
    if (CurrentItem && engine::Input::GetMouseButtonDown(1)) CurrentItem->SetInstance(nullptr);
}

}  // namespace game
