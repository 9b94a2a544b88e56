#pragma once
// The gem balance, shaped like Money: "Gems" and "LifetimeGems" in the preference store, read and
// written on every call; delta labels, the "GetMoney" sound on a gain, analytics as pearls. One
// instance; a second one destroys its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class MoveMoneyManager;

class Gems : public engine::Component {
public:
    static engine::Ref<Gems> Instance;

    engine::Ref<MoveMoneyManager> moveGemsManager;
    engine::Ref<engine::Text> gemsLabel;  // may be absent

    void AddGems(int newGems, bool getMoneyFromShopSell);
    // The gem balance (the name is shared with Money).
    int GetMoney() const;
    void UpdateMoneyOnUI();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace game
