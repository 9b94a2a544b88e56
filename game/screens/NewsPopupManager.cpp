/*
 * Looks a term key up in the localized texts and puts the result in the popup; both setters do the
 * same.
 */
#include "game/screens/NewsPopupManager.h"

#include "engine/ui/Text.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

void NewsPopupManager::SetNewText(std::string_view key) {
    if (popupText) popupText->SetText(LocalizedTexts::Get(key));
}

void NewsPopupManager::SetNewText2(std::string_view key) { SetNewText(key); }

}  // namespace game
