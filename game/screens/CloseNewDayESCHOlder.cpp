/*
 * Raises closeSummaryDayEvent when Escape goes down; its subscribers do the closing.
 */
#include "game/screens/CloseNewDayESCHOlder.h"

#include "engine/input/Input.h"

namespace game {

void CloseNewDayESCHOlder::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) closeSummaryDayEvent.Invoke();
}

}  // namespace game
