#pragma once
// The shop's screens in "GameScene": the HUD's shop button, the full-screen shop window (category
// icons down the left edge, tabs along the top, the grid of tiles, the item panel with its live
// preview), the purchase dispatcher, and placement (its controller, the round buttons and the
// placement view). Built after the cameras and the HUD.
namespace engine {
class GameObject;
}

namespace game {

class Inventory;

class ShopScreen {
public:
    // Where the preview models stand, far from the room, seen only by the preview camera.
    static constexpr float PreviewAnchorY = -50.0f;

    // hud: the in-game interface hidden during placement; benchSpot: where the tanks stand.
    static void Build(engine::GameObject* hud, engine::GameObject* benchSpot);
    // The shop's catalogue; the player level manager fills it from the level table.
    static Inventory& Catalogue();
};

}  // namespace game
