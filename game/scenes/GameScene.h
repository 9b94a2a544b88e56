#pragma once
// "GameScene": the room with the bench, the player's camera and its orbiting view, every manager of
// the tanks, saving and sound, the HUD's pause button, the pause screen and (when the game scene is
// opened on its own, as tools and tests do) a loading overlay. Its start sequence restores the save.
namespace game {

class GameScene {
public:
    static constexpr const char* Name = "GameScene";
    // Where the orbiting view starts, relative to the bench spot, and what it looks at first.
    static constexpr float CameraHeightAboveBench = 0.38f;
    static constexpr float CameraDistance = 0.9f;
    static constexpr float LookAtHeightAboveBench = 0.20f;

    // Registers the scene and the content templates it needs (tanks, item models, fish). Safe to
    // call again.
    static void Register();
    static void Build();
};

}  // namespace game
