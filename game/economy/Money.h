#pragma once
// The money balance ("$"): the only way it changes is AddMoney. Balance and lifetime total live in
// the preference store ("Money", "LifetimeMoney") and are read and written there on every call.
// Every change drops a delta label under the balance, a gain plays "GetMoney", and both totals go
// to analytics. One instance; a second one destroys its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Text;
}

namespace game {

class MoveMoneyManager;

class Money : public engine::SingleInstance<Money> {
public:
    static inline engine::Ref<Money>& Instance = instance_;

    engine::Ref<MoveMoneyManager> moveMoneyManager;
    engine::Ref<engine::Text> moneyLabel;  // may be absent

    // A negative amount spends (the balance stops at 0). getMoneyFromShopSell true hides the delta
    // label.
    void AddMoney(int newMoney, bool getMoneyFromShopSell);
    int GetMoney() const;
    void UpdateMoneyOnUI();

    void OnEnable() override;
};

}  // namespace game
