#include "app/aquarium/PictureInspect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/SchoolChild.h"
#include "game/data/FishScriptable.h"
#include "game/data/Item.h"
#include "game/economy/ObjectLevelUpPanel.h"
#include "game/screens/PauseGame.h"
#include "game/creatures/SatisfactionModule.h"

namespace app {

namespace {
constexpr int kWaitFrames = 60;  // the start menu has faded and the fish have found their places

game::InspectItem* FindFish(const std::string& species) {
    for (game::SchoolChild* fish : engine::FindObjectsOfType<game::SchoolChild>())
        if (fish->fishSetup && fish->fishSetup->name == species)
            if (auto* inspect = fish->GetComponent<game::InspectItem>()) return inspect;
    return nullptr;
}

game::InspectItem* FindItem(const std::string& id) {
    for (game::GrabItem* grab : engine::FindObjectsOfType<game::GrabItem>())
        if (grab->objectAssetItem && grab->objectAssetItem->id == id)
            if (auto* inspect = grab->GetComponent<game::InspectItem>()) return inspect;
    return nullptr;
}
}  // namespace

void PictureInspect::EarlyUpdate() {
    // Counted from when the game is playing (the tanks are loaded and caught up).
    if (done_ || !game::PauseGame::canPauseGame || ++frames_ < kWaitFrames) return;
    done_ = true;
    const bool dead = what_.rfind("dead:", 0) == 0;
    const bool ready = what_.rfind("ready:", 0) == 0;
    const std::string name = dead ? what_.substr(5) : ready ? what_.substr(6) : what_;
    game::InspectItem* target = FindFish(name);
    if (!target) target = FindItem(name);
    if (!target) {
        engine::Log::Warning("Nothing named '" + name + "' to inspect");
        return;
    }
    if (dead)
        if (auto* fish = target->GetSchoolChildScript()) {
            // Starved: an empty stomach, as the reason says.
            fish->SetHungerLvl(0.0f);
            fish->CatchFish().SetDieReason("HungerDieReason");
            fish->CatchFish().KillFishInAquarium("HungerDieReason");
        }
    if (ready)
        if (game::SatisfactionModule* growth = game::ObjectLevelUpPanel::SatisfactionOf(*target)) {
            // Exactly what the next stage asks for, as good care gathers it.
            const game::LevelUpData* next = growth->GetLevelUpDataByLevel(growth->Level() + 1);
            if (next)
                growth->FromJson("{\"CurrentLevel\":" + std::to_string(growth->Level()) +
                                 ",\"TotalSatisfaction\":" + std::to_string(next->RequiredTotalSatisfaction) + "}");
        }
    target->InspectorEvent();
}

}  // namespace app
