#pragma once
// "GlobalScene", the first scene: the long-lived managers (app services, the values that outlive
// scenes, the loading overlay, the crash reporter and the rating prompt), the consent screen, and the
// start menu, which the consent flow lets go: its start sequence fades to the loading screen and
// opens "GameScene".
namespace game {

class GlobalScene {
public:
    static constexpr const char* Name = "GlobalScene";

    static void Register();
    static void Build();
};

}  // namespace game
