/*
 * Sells what the inspector holds, by one path for placed objects and another for fish. Both pay
 * and read the position first, then close the inspector, and only then destroy the object, because
 * the payment and the floating text still need it.
 */
#include "game/economy/SellObject.h"

#include "engine/core/GameObject.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/InspectorHost.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/Money.h"
#include "game/economy/ShowSellItemMoney.h"
#include "game/session/HudRefresh.h"

namespace game {

namespace {
// The balance and the floating text are independent: without one of them the other still happens.
void Pay(int amount, const engine::Vector3& where) {
    if (Money* money = Money::Instance.get()) money->AddMoney(amount, false);
    if (ShowSellItemMoney* floating = ShowSellItemMoney::showSellItemMoney.get()) floating->SpawnCollectedMoney(where, amount);
}

void CloseInspector() {
    if (InspectorHost* host = InspectorHost::Current()) host->CloseInspector();
}
}  // namespace

void SellObject::SellThatObject() {
    InspectorHost* host = InspectorHost::Current();
    InspectItem* target = host ? host->GetCurrentInspectItem() : nullptr;
    if (!target) return;
    // A target that has both scripts counts as a placed object.
    if (GrabItem* grab = target->GetGrabItem()) {
        SellPlacedObject(*target, *grab);
    } else if (SchoolChild* fish = target->GetSchoolChildScript()) {
        SellFish(*target, *fish);
    } else {
        return;
    }
    HudRefresh::Request();
    EconomyHooks::SaveGame();
}

void SellObject::SellPlacedObject(InspectItem& target, GrabItem& grab) {
    // Taken out of the tank's contents while the pointer is still valid.
    if (TankController* tank = target.GetCurrentAquarium())
        if (IsAquariumEmpty* contents = tank->IsAquariumEmpty()) contents->SubtractItemFromAquarium(&grab);
    // A cost of 12.9 pays 12.
    Pay(PlacedObjectSaleAmount(grab.GetItemCost()), grab.transform()->position());
    CloseInspector();
    // An item with a holder is removed by destroying the holder.
    engine::GameObject* root = grab.GetGrabItemHolder();
    engine::Destroy(root ? root : grab.gameObject());
}

void SellObject::SellFish(InspectItem&, SchoolChild& fish) {
    Pay(fish.GetFishCost(), fish.transform()->position());
    CloseInspector();
    fish.RemoveFishFromSchool();
    engine::Destroy(fish.gameObject());
}

}  // namespace game
