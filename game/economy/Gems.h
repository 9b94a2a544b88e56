#pragma once
// The gem balance, shaped like Money: "Gems" and "LifetimeGems" in the preference store, read and
// written on every call; delta labels, the "GetMoney" sound on a gain, analytics as pearls. One
// instance; a second one destroys its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Text;
}

namespace game {

class MoveMoneyManager;

class Gems : public engine::SingleInstance<Gems> {
public:
    static inline engine::Ref<Gems>& Instance = instance_;

    engine::Ref<MoveMoneyManager> moveGemsManager;
    engine::Ref<engine::Text> gemsLabel;  // may be absent

    void AddGems(int newGems, bool getMoneyFromShopSell);
    // The gem balance (the name is shared with Money).
    int GetMoney() const;
    void UpdateMoneyOnUI();

    void OnEnable() override;
};

}  // namespace game
