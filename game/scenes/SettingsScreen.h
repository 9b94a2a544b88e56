#pragma once
// Builds the settings screen of the game scene on its own canvas above the pause screen: language
// (drop-down and arrows), units switch, frame-rate cap (arrows), three volume sliders, progress reset
// and the privacy-policy link, with a close button; plus the settings button on the HUD and one on
// the pause screen's panel. Hidden until opened.
namespace engine {
class Transform;
}

namespace game {

class PauseGame;
class SettingsButton;

class SettingsScreen {
public:
    static constexpr int SortingOrder = 600;
    // `pausePanel`: where the pause screen's settings button goes (may be null).
    static SettingsButton* Build(PauseGame* pauseGame, engine::Transform* hud, engine::Transform* pausePanel);
};

}  // namespace game
