/*
 * Tops up a low balance through Money, at most one payment per frame, once a start delay has
 * passed.
 */
#include "game/economy/MoneyOnExtraLevelCheck.h"

#include "engine/math/Mathf.h"
#include "game/economy/Money.h"

namespace game {

void MoneyOnExtraLevelCheck::Start() { StartCoroutine(Arm()); }

engine::Routine MoneyOnExtraLevelCheck::Arm() {
    co_await engine::WaitForSeconds(ArmDelaySeconds);
    canCheckGetMoney = true;
}

void MoneyOnExtraLevelCheck::Update() {
    if (!canCheckGetMoney) return;
    Money* money = Money::Instance.get();
    if (!money) return;
    // With a floor of 50, a balance of 30 and 10 to add, two frames pay.
    if (static_cast<float>(money->GetMoney()) < minMoneyToGetBonus)
        money->AddMoney(engine::Mathf::RoundToInt(moneyToAdd), false);
}

}  // namespace game
