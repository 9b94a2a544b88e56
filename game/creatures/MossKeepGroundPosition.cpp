/*
 * Keeps the moss at the height of its followed transform on every Update; without one it stays
 * put.
 */
#include "game/creatures/MossKeepGroundPosition.h"

namespace game {

void MossKeepGroundPosition::Update() {
    const engine::Transform* follow = objectToFollow.get();
    if (!follow) return;
    engine::Vector3 p = transform()->position();
    p.y = follow->position().y + yOffset;
    transform()->SetPosition(p);
}

}  // namespace game
