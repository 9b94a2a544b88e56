#pragma once
// Keeps a player from being stuck without money: one second after the scene starts it begins
// watching the balance, and on every frame the balance is below minMoneyToGetBonus it pays
// moneyToAdd (rounded half to even), until the balance reaches the floor.
#include "engine/core/Component.h"

namespace game {

class MoneyOnExtraLevelCheck : public engine::Component {
public:
    static constexpr float ArmDelaySeconds = 1.0f;

    float moneyToAdd = 0.0f;
    float minMoneyToGetBonus = 0.0f;
    bool canCheckGetMoney = false;

    void Start() override;
    void Update() override;

private:
    engine::Routine Arm();
};

}  // namespace game
