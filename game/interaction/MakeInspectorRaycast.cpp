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
        _wasMultiTouch = true;
        return;
    }
    if (engine::Input::GetTouch(0).phase != engine::TouchPhase::Ended || _wasMultiTouch) return;
    PlayerExactLook* look = playerExactLook ? playerExactLook.get() : AquariumEditorManager::GetPlayerExactLook();
    if (look) look->CreateInspectorTouchRayCast();
}

}  // namespace game
