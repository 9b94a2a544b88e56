#pragma once
// The start sequence. In "GlobalScene" (once the consent flow lets it go) it fades to the loading
// screen and loads "GameScene"; in "GameScene" it restores the save behind the still covering
// overlay (the load ends the loading screen when its catch-up is done; with no save the bar fills
// and the overlay fades out at once), then hands control back to the player 0.1 s later.
// Movement, world taps and pausing are forbidden from its start until then.
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class StartOfGameMenu : public engine::Component {
public:
    static constexpr const char* GlobalSceneName = "GlobalScene";
    static constexpr const char* GameSceneName = "GameScene";

    // Made when the component is created.
    engine::Action<> transportPlayerEvent;

    StartOfGameMenu();
    void Start() override;

    void StartDesignerMode();
    void StartDesignerGameSetup();
    void ExitGame();

private:
    engine::Routine GiveControlBack();
    static bool InGlobalScene();
};

}  // namespace game
