/*
 * Pushes the player's level and the bench tank's counts and value into the HUD widgets. A request
 * travels through HudRefresh's action to UpdateLimitCounters on each controller registered by
 * OnEnable, until OnDisable removes it. Every refresh reads the figures anew, so a caller need not
 * say what changed.
 */
#include "game/screens/InGameUIController.h"

#include "engine/math/Mathf.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/session/HudRefresh.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/aquarium/TankFish.h"
#include "game/data/AquariumSO.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/economy/PlayerLevelUI.h"
#include "game/screens/AquariumValueUI.h"
#include "game/screens/LimitCounterUI.h"

namespace game {

void InGameUIController::RequestUIUpdate() { HudRefresh::Request(); }

engine::Action<>& InGameUIController::_performUpdate() { return HudRefresh::Requested(); }

void InGameUIController::OnEnable() {
    // Requests raised while this controller was disabled did not reach it, so it catches up before
    // it starts listening.
    UpdateLimitCounters();
    _performUpdate().Add([this] { UpdateLimitCounters(); }, this);
}

void InGameUIController::OnDisable() { _performUpdate().RemoveOwner(this); }

void InGameUIController::UpdateLevel() {
    if (PlayerLevelUI* level = playerLevelUI.get())
        level->UpdateUI(PlayerLevelManager::PlayerLevel(), PlayerLevelManager::PlayerExp(),
                        PlayerLevelManager::NextLevelExpThreshold);
}

void InGameUIController::SetDefaultUIValues() {
    // The level does not depend on a tank, so it keeps its real figures while the counters read
    // 0/0.
    UpdateLevel();
    for (const engine::Ref<LimitCounterUI>& c : {decorationsLimitCounter, fishLimitCounter, plantsLimitCounter})
        if (c) c->UpdateUI(0, 0);
    if (AquariumValueUI* value = aquariumValueUI.get()) value->UpdateUI(0, 0);
}

void InGameUIController::UpdateLimitCounters() {
    // The two missing cases differ: without a bench tank the HUD falls back to zeros, but a tank
    // whose script is missing leaves the HUD as it was, level included.
    if (!DesignerBenchEMpty::DesignerAquarium) {
        SetDefaultUIValues();
        return;
    }
    TankController* tank = DesignerBenchEMpty::DesignerAquariumScript.get();
    if (!tank) return;
    UpdateLevel();
    const AquariumSO* size = tank->AquariumSO();
    const IsAquariumEmpty* contents = tank->IsAquariumEmpty();
    const TankFish* school = tank->GetTankFish();
    // A missing part counts as 0 on its own side only: three decorations in a tank without size
    // data read 3/0.
    if (LimitCounterUI* c = decorationsLimitCounter.get())
        c->UpdateUI(contents ? contents->DecorationsCount() : 0, size ? size->MaxDecorationsCount() : 0);
    if (LimitCounterUI* c = fishLimitCounter.get())
        c->UpdateUI(school ? school->FishCount() : 0, size ? size->MaxFishCount() : 0);
    if (LimitCounterUI* c = plantsLimitCounter.get())
        c->UpdateUI(contents ? contents->PlantsCount() : 0, size ? size->MaxPlantsCount() : 0);
    if (AquariumValueUI* value = aquariumValueUI.get())
        value->UpdateUI(engine::Mathf::RoundToInt(tank->GetAquariumValue()), tank->GetAquariumCapacity());
}

}  // namespace game
