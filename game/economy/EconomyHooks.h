#pragma once
// What the economy asks of the areas above it, answered by whoever builds the scene: save the game
// now, and let the player's camera move or not. Unanswered requests do nothing (tests, tools).
#include <functional>

namespace game {

class EconomyHooks {
public:
    static void SetSaveGame(std::function<void()> save);
    static void SetPlayerCanMove(std::function<void(bool)> setCanMove);

    static void SaveGame();
    static void PlayerCanMove(bool canMove);
};

}  // namespace game
