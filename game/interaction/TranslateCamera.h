#pragma once
// Smooth moves of the camera or an item to a target pose, as routines the caller runs to completion:
//   StartCoroutine(TranslateCamera::TranslateCameraToNextPosition(cam, spot, 1.0f, [this] { Done(); }));
// Both take about 1/speed seconds of frame time and follow a target that moves meanwhile. A routine
// whose moved transform is destroyed ends quietly; a destroyed end transform freezes the move where
// it is and ends it.
#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class TranslateCamera {
public:
    // World pose: at the end the moved transform sits exactly on the end transform's pose, then the
    // after-event runs.
    static engine::Routine TranslateCameraToNextPosition(engine::Transform* transformToMove,
                                                         engine::Transform* endTransform, float speed,
                                                         std::function<void()> eventToDoAfterTranslate = nullptr);
    // Local pose: interpolates the item's local position and rotation from where they started toward
    // the end transform's world position and rotation (the salt bag is a child of the camera rig, so
    // this is what reads right on screen); the last frame's values stay and the after-event runs.
    static engine::Routine TranslateItemToNextPosition(engine::Transform* transformToMove,
                                                       engine::Transform* endTransform, float speed,
                                                       std::function<void()> eventToDoAfterTranslate = nullptr);
};

}  // namespace game
