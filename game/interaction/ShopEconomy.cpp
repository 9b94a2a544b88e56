#include "game/interaction/ShopEconomy.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/session/PrefKeys.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

int ShopEconomy::Balance() { return SavedValueBetweenScenes::Money(); }

void ShopEconomy::Charge(int price) { SavedValueBetweenScenes::SetMoney(SavedValueBetweenScenes::Money() - price); }

int ShopEconomy::PlayerLevel() {
    return engine::PlayerPrefs::GetInt(PrefKeys::PlayerLevel, PrefKeys::PlayerLevelDefault);
}

}  // namespace game
