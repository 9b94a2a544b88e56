#pragma once
// The catalogue's wall backgrounds: their pictures, painted here from noise and the item's two
// colours (ocean depths, a plant thicket, moss, a stone wall), and the panel model that hangs on a
// tank wall. A panel is
//   Background <id>       TakeOffBackground, a thin BoxCollider, layer "Water"; unit size (the wall
//                         it hangs on is scaled to the wall's size)
//     Panel
//       Picture           a thin slab showing the picture (its front faces -z)
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {
class GameObject;
}

namespace game {

class PlaceableItem;

class BackgroundArt {
public:
    static constexpr int Width = 512;
    static constexpr int Height = 256;

    // The picture of a background item (made once per item and shared).
    static engine::Texture2DPtr Picture(const PlaceableItem& item);
    static engine::GameObject* BuildPanel(const PlaceableItem& item);
};

}  // namespace game
