/*
 * Asks for the active camera anew on each update, so a camera switch is followed without any
 * notice. With no editor or camera the object keeps its last rotation.
 */
#include "game/interaction/ObjectLookAtPlayer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/aquarium/AquariumEditorManager.h"

namespace game {

void ObjectLookAtPlayer::Update() {
    AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager;
    engine::Camera* camera = editor ? editor->GetCurrentActiveCamera() : nullptr;
    if (!camera) return;
    transform()->LookAt(camera->transform()->position());
}

}  // namespace game
