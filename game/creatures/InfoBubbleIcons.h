#pragma once
// The pictograms of the info bubbles, painted once by name and shared: "bubble" (the round
// background), "ring" (the urgent ring), "decorations", "plants", "companions", "hunger",
// "temperature", "oxygen", "levelup" and "death". White, so an Image's colour tints them.
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace game {

class InfoBubbleIcons {
public:
    // nullptr for a name that is not one of the above.
    static engine::SpritePtr Sprite(std::string_view name);
    static const std::vector<std::string_view>& Names();
};

}  // namespace game
