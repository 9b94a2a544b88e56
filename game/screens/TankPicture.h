#pragma once
// The game's own art for the start and loading screens, painted in code: a planted tank seen through
// the front glass (light falling through the water, sand, stones, plants and a few fish), and a
// bubble sprite; RisingBubbles (its own header) lets bubbles rise over it.
#include "engine/ui/Sprite.h"

namespace game {

class TankPicture {
public:
    // 640×360, shared once painted.
    static engine::SpritePtr Scene();
    // A clear bubble with a bright rim and a highlight, 64×64.
    static engine::SpritePtr Bubble();
    // One fish of the picture on a clear ground, 192×96, facing right or left; `variant` picks its
    // colours among a few (any number works).
    static engine::SpritePtr SwimmingFish(int variant, bool facingRight);
};

}  // namespace game
