/*
 * Hands each balance change to one delta label, preferring an idle one.
 */
#include "game/economy/MoveMoneyManager.h"

#include "game/economy/MoveAddedMoney.h"

namespace game {

void MoveMoneyManager::ChooseObjectToMove(float moneyToAdd) {
    MoveAddedMoney* first = nullptr;
    for (const engine::Ref<MoveAddedMoney>& label : moveAddedMoneyArray) {
        MoveAddedMoney* l = label.get();
        if (!l) continue;
        // The first label that exists is the fallback; if none exists, the change is shown
        // nowhere.
        if (!first) first = l;
        if (!l->CheckIsObjectMoving()) {
            l->SetNewMoneyToMove(moneyToAdd);
            return;
        }
    }
    if (first) first->SetNewMoneyToMove(moneyToAdd);
}

}  // namespace game
