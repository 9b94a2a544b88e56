#pragma once
// Pictures the interface draws without any image file: rounded panels and buttons, discs, and the
// coin and gem icons shown inline in text. Each is painted once per process and shared read-only,
// like a loaded font face (painting the icons is not free, and nothing about them changes).
#include <functional>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {

class ProceduralSprites {
public:
    // White rounded rectangle with anti-aliased edges, 9-sliced so it stretches to any panel with the
    // corners kept round. radius in pixels of the sprite (the Image's pixelsPerUnitMultiplier scales it).
    static SpritePtr RoundedRect(int radius = 24);
    // A rounded outline of the same shape, `thickness` pixels wide (frames and highlights).
    static SpritePtr RoundedOutline(int radius = 24, int thickness = 4);
    // A black rounded rectangle whose edge fades out over `blur` pixels: 9-sliced, drawn a little
    // larger than a panel and behind it as its soft drop shadow.
    static SpritePtr SoftShadow(int radius = 24, int blur = 24);
    // White anti-aliased disc (dots, round buttons).
    static SpritePtr Circle();
    // 128x128 icons: a gold coin and a cut blue gem.
    static SpritePtr Coin();
    static SpritePtr Gem();
    // A white `size` x `size` pictogram: the pixels where `inside(x, y)` holds (x and y from 0 to 1,
    // y up), sampled 4x4 a pixel for smooth edges, with mipmaps. White, so an Image's colour tints it.
    // Not cached: the caller keeps the sprite.
    static SpritePtr Shape(const std::string& name, int size, const std::function<bool(float, float)>& inside);
};

}  // namespace engine
