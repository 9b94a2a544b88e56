/*
 * Tests for the camera's tag, first ruling out a null collider or missing object.
 */
#include "game/interaction/CheckIsPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

bool CheckIsPlayer::IsPlayer(const engine::Collider* other) {
    return other && other->gameObject() && other->gameObject()->CompareTag(MAIN_CAMERA_TAG);
}

}  // namespace game
