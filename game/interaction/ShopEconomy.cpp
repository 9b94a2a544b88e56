#include "game/interaction/ShopEconomy.h"

#include "game/economy/Money.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

int ShopEconomy::Balance() {
    if (Money* money = Money::Instance.get()) return money->GetMoney();
    return SavedValueBetweenScenes::Money();
}

void ShopEconomy::Charge(int price) {
    // Through the money balance when the scene has one: the HUD's delta label and analytics follow.
    if (Money* money = Money::Instance.get()) {
        money->AddMoney(-price, false);
        return;
    }
    SavedValueBetweenScenes::SetMoney(SavedValueBetweenScenes::Money() - price);
}

int ShopEconomy::PlayerLevel() { return PlayerLevelManager::PlayerLevel(); }

}  // namespace game
