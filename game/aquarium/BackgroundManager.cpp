/*
 * Switches the room's look in one call: picture material first, then the moss object, then the 3D
 * pieces. The parts are independent, so a background without a usable picture still changes the
 * moss and the 3D piece.
 */
#include "game/aquarium/BackgroundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void BackgroundManager::SetNewBackground(engine::GameObject* background, bool isMossBackgroundValue,
                                         int valueOf3DBackground) {
    engine::MeshRenderer* source = nullptr;
    // Both levels are checked for children before GetChild(0) is used. A null background, a
    // missing level or a missing renderer leaves source null, and currentMaterial then keeps its
    // previous value.
    if (background && background->transform()->childCount() > 0) {
        engine::Transform* first = background->transform()->GetChild(0);
        if (first->childCount() > 0) source = first->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
    }
    if (source) {
        currentMaterial = source->sharedMaterial();
        if (engine::MeshRenderer* room = playerBackgroundRenderer.get()) room->SetSharedMaterial(currentMaterial);
    } else {
        engine::Log::Warning(engine::Str("Background ", background ? background->name() : std::string("(none)"),
                                         " has no picture to show; the room keeps its look"));
    }
    currentBackground = background;
    if (engine::GameObject* moss = backgroundMoss.get()) moss->SetActive(isMossBackgroundValue);
    isMossBackground = isMossBackgroundValue;
    // Hiding all pieces first means a rejected number below leaves none shown.
    for (auto& piece : background3DList)
        if (piece) piece->SetActive(false);
    if (valueOf3DBackground == No3DBackground) return;
    // With three pieces, 0 to 2 pass; -1, 3 or an empty slot only logs.
    if (valueOf3DBackground < 0 || valueOf3DBackground >= static_cast<int>(background3DList.size()) ||
        !background3DList[static_cast<size_t>(valueOf3DBackground)]) {
        engine::Log::Warning(engine::Str("No 3D background ", valueOf3DBackground));
        return;
    }
    background3DList[static_cast<size_t>(valueOf3DBackground)]->SetActive(true);
}

}  // namespace game
