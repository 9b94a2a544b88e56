#pragma once
// "GlobalScene", the first scene: the long-lived managers (app services, the values that outlive
// scenes, the loading overlay) and the start menu, whose start sequence fades to the loading screen
// and opens "GameScene". Until the consent screen exists the start menu is active at once.
namespace game {

class GlobalScene {
public:
    static constexpr const char* Name = "GlobalScene";

    static void Register();
    static void Build();
};

}  // namespace game
