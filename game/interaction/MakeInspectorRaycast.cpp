/*
 * Reads the touch state each frame and carries two facts between frames: where the finger went
 * down, and whether a second one joined it.
 */
#include "game/interaction/MakeInspectorRaycast.h"

#include "engine/input/Input.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/interaction/PlayerExactLook.h"

namespace game {

void MakeInspectorRaycast::Update() {
    const int fingers = engine::Input::touchCount();
    if (fingers == 0) {
        _wasMultiTouch = false;
        return;
    }
    if (fingers > 1) {
        // Stays set until a frame with no fingers, so the last finger of a pinch cannot count as a
        // tap.
        _wasMultiTouch = true;
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) _downPosition = touch.position;
    if (touch.phase != engine::TouchPhase::Ended || _wasMultiTouch) return;
    // A move of 6 by 8 pixels is 10 long and still a tap; 9 by 12 is 15 and is not.
    if ((touch.position - _downPosition).magnitude() > TapSlop) return;
    PlayerExactLook* look = playerExactLook ? playerExactLook.get() : AquariumEditorManager::GetPlayerExactLook();
    if (look) look->CreateInspectorTouchRayCast();
}

}  // namespace game
