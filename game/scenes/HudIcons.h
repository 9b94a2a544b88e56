#pragma once
// Small white icons of the HUD's limit counters (a fish, a plant, a rock with a shell), painted once
// and shared. White, so an Image's colour tints them.
#include "engine/ui/Sprite.h"

namespace game {

class HudIcons {
public:
    static engine::SpritePtr Fish();
    static engine::SpritePtr Plant();
    static engine::SpritePtr Decoration();
    // A drop of water (the tank's capacity).
    static engine::SpritePtr Water();
    // A play sign in a ring (the rewarded-video button).
    static engine::SpritePtr Video();
};

}  // namespace game
