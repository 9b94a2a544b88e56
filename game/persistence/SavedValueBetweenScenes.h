#pragma once
// Values that outlive scene loads. For now only the game-speed factor; the preference-backed
// properties (balances, options, controls) join it with saving and loading.
namespace game {

class SavedValueBetweenScenes {
public:
    // The integer game-speed factor: 1 when the program starts. Frame-time based life simulation
    // (water temperature, fish, plants, settling of placed objects) multiplies by it.
    static int SpeedAcceleration;
};

}  // namespace game
