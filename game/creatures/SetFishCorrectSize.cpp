/*
 * Gives its object the linked fish's level-1 size on waking, unless the topmost parent is on the
 * preview layer.
 */
#include "game/creatures/SetFishCorrectSize.h"

#include "engine/core/GameObject.h"
#include "game/creatures/SchoolChild.h"

namespace game {

void SetFishCorrectSize::Awake() {
    if (transform()->root()->gameObject()->layer() == PreviewLayer) return;
    if (SchoolChild* fish = schoolChild.get()) transform()->SetLocalScale(fish->GetAndSetStartCurrentFishSize());
}

}  // namespace game
