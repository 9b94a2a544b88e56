/*
 * Ties the revive button to the gem balance and to whatever the inspector currently shows. Update
 * keeps the button in step with the balance, and a click looks the creature up afresh, so the
 * component stores no target of its own.
 */
#include "game/economy/ReviveObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/InspectorHost.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/Gems.h"
#include "game/session/HudRefresh.h"

namespace game {

void ReviveObject::OnEnable() {
    if (engine::Button* b = myButton.get()) b->onClick.Add([this] { OnReviveButtonClicked(); }, this);
    if (engine::Text* t = myButtonLabel.get()) t->SetText(Label());
}

void ReviveObject::OnDisable() {
    if (engine::Button* b = myButton.get()) b->onClick.RemoveOwner(this);
}

void ReviveObject::Update() {
    const Gems* gems = Gems::Instance.get();
    // Checked each frame, so gems earned while the inspector is open enable the button: 9 are too
    // few, 10 are enough. Without a Gems instance it stays off.
    if (engine::Button* b = myButton.get()) b->SetInteractable(gems && CanAfford(gems->GetMoney()));
}

void ReviveObject::OnReviveButtonClicked() {
    InspectorHost* host = InspectorHost::Current();
    InspectItem* target = host ? host->GetCurrentInspectItem() : nullptr;
    if (!target) return;
    if (Gems* gems = Gems::Instance.get()) gems->AddGems(-RevivePrice, false);
    if (SchoolChild* fish = target->GetSchoolChildScript()) {
        fish->CatchFish().Revive();
    } else if (GrabItem* grab = target->GetGrabItem(); grab && grab->GetPlantManager()) {
        grab->GetPlantManager()->Revive();
    }
    HudRefresh::Request();
    EconomyHooks::SaveGame();
    // The window is left first so that InspectorEvent opens it anew for the revived creature.
    target->ExitFromInspectorWindow();
    target->InspectorEvent();
    if (engine::Button* b = myButton.get()) b->gameObject()->SetActive(false);
}

}  // namespace game
