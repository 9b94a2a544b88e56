#include "app/aquarium/PictureGlass.h"

#include "engine/core/Log.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/TankController.h"
#include "game/session/ToolAction.h"

namespace app {

namespace {
constexpr int kWaitFrames = 60;   // the start menu has faded and the panes have looked at their dirt
constexpr int kGiveUpFrames = 900;  // a save that brings no tank
}

void PictureGlass::EarlyUpdate() {
    if (done_ || ++frames_ < kWaitFrames) return;
    game::TankController* tank = game::DesignerBenchEMpty::DesignerAquariumScript.get();
    if (!tank) {
        if (frames_ < kGiveUpFrames) return;  // the save is still loading
        done_ = true;
        engine::Log::Warning("No tank on the bench to make dirty");
        return;
    }
    done_ = true;
    for (const auto& pane : tank->GetParts().glassList)
        if (game::Glass* glass = pane.get()) glass->LoadEnableDirt();
    if (state_ == "cleaning") game::CurrentToolAction::current = game::ToolAction::CleanGlass;
}

}  // namespace app
