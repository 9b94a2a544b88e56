/*
 * Hides the logo before testing the key, so a press shows it until the next Update.
 */
#include "game/screens/ScreenShootLogo.h"

#include "engine/input/Input.h"

namespace game {

void ScreenShootLogo::Update() {
    if (!logo) return;
    if (logo->activeSelf()) logo->SetActive(false);
    if (engine::Input::GetKeyDown(engine::KeyCode::F12)) logo->SetActive(true);
}

}  // namespace game
