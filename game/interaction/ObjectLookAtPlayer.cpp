#include "game/interaction/ObjectLookAtPlayer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#if __has_include("game/aquarium/AquariumEditorManager.h")
#include "game/aquarium/AquariumEditorManager.h"
#define AQ_HAS_EDITOR_MANAGER 1
#endif

namespace game {

void ObjectLookAtPlayer::Update() {
#ifdef AQ_HAS_EDITOR_MANAGER
    auto* editor = AquariumEditorManager::aquariumEditorManager;
    engine::Camera* camera = editor ? editor->GetCurrentActiveCamera() : nullptr;
#else
    engine::Camera* camera = engine::Camera::main();
#endif
    if (!camera) return;
    transform()->LookAt(camera->transform()->position());
}

}  // namespace game
