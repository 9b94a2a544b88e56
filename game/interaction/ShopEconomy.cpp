#include "game/interaction/ShopEconomy.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/SavedValueBetweenScenes.h"

namespace game {

int ShopEconomy::Balance() { return SavedValueBetweenScenes::Money(); }

void ShopEconomy::Charge(int price) { SavedValueBetweenScenes::SetMoney(SavedValueBetweenScenes::Money() - price); }

int ShopEconomy::PlayerLevel() {
    return engine::PlayerPrefs::GetInt(PrefKeys::PlayerLevel, PrefKeys::PlayerLevelDefault);
}

}  // namespace game
