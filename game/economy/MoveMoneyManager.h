#pragma once
// The pool of delta labels under one balance. Each change goes to the first free label; when all
// are busy the first label restarts with the new amount and the others carry on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MoveAddedMoney;

class MoveMoneyManager : public engine::Component {
public:
    std::vector<engine::Ref<MoveAddedMoney>> moveAddedMoneyArray;

    void ChooseObjectToMove(float moneyToAdd);
};

}  // namespace game
